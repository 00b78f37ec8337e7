/*
 * Drives WaveAudioCommandDevice through its text commands against a real audio server, which
 * REQUIRE_AUDIO_SERVER demands, then reads the saved files with libsndfile linked directly to
 * check rate, channels, sample format, length and tone. Each test opens an alias, records across a
 * wall-clock pause, asks for the length in the current time format, saves and closes; return codes
 * are compared with toCode of a CommandError, and errorString gives the sentence. StreamKiller
 * makes its own blocking pulse connection and ends the device's record stream from the server
 * side, so the tests can see how a lost input is reported and what the take keeps. The spool tests
 * pass a directory to the device and count its files to see which takes outlive close and
 * destruction.
 */
#include "platform/mci/command_errors.h"
#include "platform/mci/waveaudio_command_device.h"
#include "platform/spool/take_file.h"
#include "support/audio_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <sndfile.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

// Records from the private server's default source, a real-time 1 kHz sine.

namespace {

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The reply is written into `reply` with a capacity of 1024; the result is 0 on success, else an
// error code.
int send(CommandDevice& device, const std::string& command, std::string* reply = nullptr) {
    return device.sendString(command, reply, 1024);
}

// An empty reply gives -1 next to the failed expectation; a non-numeric reply makes std::stoll
// throw.
long long lengthOf(CommandDevice& device, const std::string& alias) {
    std::string reply;
    EXPECT_EQ(send(device, "status " + alias + " length", &reply), 0);
    return reply.empty() ? -1 : std::stoll(reply);
}

struct WavFile {
    SF_INFO info{};
    // frames × channels shorts.
    std::vector<short> samples; // interleaved
};

// On a failed open, info stays zeroed and samples empty, so later checks fail on values instead of
// crashing.
WavFile readWav(const std::string& path) {
    WavFile wav;
    SNDFILE* in = sf_open(path.c_str(), SFM_READ, &wav.info);
    EXPECT_TRUE(in) << path << ": " << sf_strerror(nullptr);
    if (!in)
        return wav;
    // sf_readf_short converts 8-bit unsigned samples to signed shorts, so the sign test in
    // toneFrequency works for both formats.
    wav.samples.resize(static_cast<std::size_t>(wav.info.frames * wav.info.channels));
    sf_readf_short(in, wav.samples.data(), wav.info.frames);
    sf_close(in);
    return wav;
}

// Rising zero crossings of the first channel per second: the tone's frequency.
double toneFrequency(const WavFile& wav) {
    int rising = 0;
    // Starts at frame 1 so each frame has a predecessor; channel 0 of frame f sits at index f ×
    // channels.
    for (sf_count_t f = 1; f < wav.info.frames; ++f) {
        const short before = wav.samples[static_cast<std::size_t>((f - 1) * wav.info.channels)];
        const short now = wav.samples[static_cast<std::size_t>(f * wav.info.channels)];
        if (before < 0 && now >= 0)
            ++rising;
    }
    // For example, 96000 frames at 48000 Hz with 2000 rising crossings give 2000 × 48000 / 96000 =
    // 1000 Hz.
    return rising * static_cast<double>(wav.info.samplerate) / static_cast<double>(wav.info.frames);
}

// Ends the server's side of our record stream, as a server does when it drops a client's stream.
class StreamKiller {
public:
    explicit StreamKiller(std::string streamName) : m_name(std::move(streamName)) {}

    // Connects without spawning a server, waits for the ready state, lists source outputs, picks
    // the newest matching stream and asks the server to kill it. True only when the server
    // confirms the kill; the context and loop are released on every path.
    bool run() {
        pa_mainloop* loop = pa_mainloop_new();
        pa_context* ctx = pa_context_new(pa_mainloop_get_api(loop), "sorvinta-test-killer");
        bool done = false;
        // Thanks to short-circuiting, a failed connect skips all waiting.
        if (pa_context_connect(ctx, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
            iterateUntil(loop,
                         [&] {
                             return pa_context_get_state(ctx) == PA_CONTEXT_READY ||
                                    !PA_CONTEXT_IS_GOOD(pa_context_get_state(ctx));
                         }) &&
            pa_context_get_state(ctx) == PA_CONTEXT_READY) {
            // The reply arrives through onInfo; the operation is unreferenced at once because
            // completion is tracked by m_listed.
            pa_operation_unref(pa_context_get_source_output_info_list(ctx, &onInfo, this));
            iterateUntil(loop, [&] { return m_listed; });
            // No matching stream leaves the index invalid, and run returns false.
            if (m_index != PA_INVALID_INDEX) {
                pa_operation_unref(pa_context_kill_source_output(ctx, m_index, &onKilled, this));
                iterateUntil(loop, [&] { return m_killedReply; });
                done = m_killed;
            }
        }
        pa_context_disconnect(ctx);
        pa_context_unref(ctx);
        pa_mainloop_free(loop);
        return done;
    }

private:
    // At most 2000 blocking iterations, each waiting for events; done() is checked once more at
    // the end, so the result also reports a timeout.
    template <typename Done> static bool iterateUntil(pa_mainloop* loop, Done done) {
        for (int i = 0; i < 2000 && !done(); ++i)
            pa_mainloop_iterate(loop, 1, nullptr);
        return done();
    }
    // Called once per output and then once with a non-zero eol that marks the end of the list.
    static void onInfo(pa_context*, const pa_source_output_info* info, int eol, void* self) {
        auto* me = static_cast<StreamKiller*>(self);
        if (eol != 0) {
            me->m_listed = true;
            return;
        }
        const char* name = pa_proplist_gets(info->proplist, PA_PROP_MEDIA_NAME);
        // The newest of that name: a stream ended a moment ago may still be listed.
        if (name && me->m_name == name &&
            (me->m_index == PA_INVALID_INDEX || info->index > me->m_index))
            me->m_index = info->index;
    }
    static void onKilled(pa_context*, int success, void* self) {
        auto* me = static_cast<StreamKiller*>(self);
        // The kill's result is kept apart from the fact that a reply came, so iterateUntil can
        // stop even on failure.
        me->m_killed = success != 0;
        me->m_killedReply = true;
    }

    std::string m_name;
    // Stays invalid until a matching output is listed.
    uint32_t m_index = PA_INVALID_INDEX;
    bool m_listed = false;
    bool m_killed = false;
    bool m_killedReply = false;
};

struct Format {
    int rate;
    int bits;
};

class WaveAudioRecording : public ::testing::TestWithParam<Format> {};

} // namespace

TEST_P(WaveAudioRecording, TwoSecondsOfToneInTheChosenFormat) {
    REQUIRE_AUDIO_SERVER();
    const Format format = GetParam();
    QTemporaryDir dir;
    const std::string target = dir.filePath("take.wav").toStdString();

    WaveAudioCommandDevice device;
    ASSERT_EQ(send(device, "open new Type waveaudio Alias recsound"), 0);
    // The window's own command: the byte rate it sends does not match the format.
    ASSERT_EQ(send(device, "set recsound time format ms bitspersample " +
                               std::to_string(format.bits) +
                               " channels 2 bytespersec 22500  samplespersec " +
                               std::to_string(format.rate)),
              0);
    // The clock starts before record, so wall time bounds the recorded length from above.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(send(device, "record  recsound"), 0);
    // Switched after record, so every length below is in bytes until the later switch back to ms.
    ASSERT_EQ(send(device, "set recsound time format bytes"), 0);
    pause(700);
    // About 0.7 s and 2 s in; the take must already hold data and keep growing.
    const long long early = lengthOf(device, "recsound");
    pause(1300);
    const long long later = lengthOf(device, "recsound");
    ASSERT_EQ(send(device, "save recsound " + target), 0);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long long bytes = lengthOf(device, "recsound");
    ASSERT_EQ(send(device, "set recsound time format ms"), 0);
    const long long ms = lengthOf(device, "recsound");
    ASSERT_EQ(send(device, "close recsound"), 0);

    EXPECT_GT(early, 0);
    EXPECT_GT(later, early);

    const WavFile wav = readWav(target);
    // 2 channels × bits / 8: 4 bytes per frame at 16 bits, 2 at 8 bits.
    const int frameBytes = 2 * format.bits / 8;
    EXPECT_EQ(wav.info.samplerate, format.rate);
    EXPECT_EQ(wav.info.channels, 2);
    EXPECT_EQ(wav.info.format,
              SF_FORMAT_WAV | (format.bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16));
    // For example, 2 s at 44100 Hz and 16 bits is 88200 frames × 4 = 352800 bytes.
    EXPECT_EQ(wav.info.frames * frameBytes, bytes);
    // Integer milliseconds: 88200 × 1000 / 44100 = 2000.
    EXPECT_EQ(ms, wav.info.frames * 1000 / format.rate);

    const double seconds = static_cast<double>(wav.info.frames) / format.rate;
    EXPECT_GT(seconds, 1.2);
    EXPECT_LT(seconds, 3.0);
    // The file may not hold more sound than wall time, plus 0.5 s of slack.
    EXPECT_LE(seconds, wallSeconds + 0.5);
    // The 1 kHz source, within 30 Hz.
    EXPECT_NEAR(toneFrequency(wav), 1000.0, 30.0);
}

INSTANTIATE_TEST_SUITE_P(FourFormats, WaveAudioRecording,
                         ::testing::Values(Format{44100, 16}, Format{44100, 8}, Format{48000, 16},
                                           Format{48000, 8}),
                         [](const auto& info) {
                             // Names such as 44100Hz16bit, one per format.
                             return std::to_string(info.param.rate) + "Hz" +
                                    std::to_string(info.param.bits) + "bit";
                         });

TEST(WaveAudioSave, ReplacesAnExistingFileAndRefusesAnUnwritablePlace) {
    REQUIRE_AUDIO_SERVER();
    QTemporaryDir dir;
    const std::string target = dir.filePath("old.wav").toStdString();
    { std::ofstream(target, std::ios::binary) << std::string(500000, 'x'); }
    // Makes taken.wav a directory, so a file of that name cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken.wav/inner"));

    WaveAudioCommandDevice device;
    ASSERT_EQ(send(device, "open new type waveaudio alias s"), 0);
    ASSERT_EQ(send(device, "set s bitspersample 16 channels 1 samplespersec 8000"), 0);
    ASSERT_EQ(send(device, "record s"), 0);
    pause(600);
    ASSERT_EQ(send(device, "stop s"), 0);
    EXPECT_EQ(send(device, "set s samplespersec 44100"), toCode(CommandError::FormatLocked));
    EXPECT_EQ(send(device, "set s samplespersec 8000 time format bytes"), 0);
    const long long bytes = lengthOf(device, "s");
    ASSERT_GT(bytes, 0);

    const std::string nowhere = dir.filePath("missing/a.wav").toStdString();
    const int code = send(device, "save s " + nowhere);
    EXPECT_EQ(code, toCode(CommandError::SaveFailed));
    EXPECT_EQ(device.errorString(code),
              "The recording could not be saved to " + nowhere + ": its folder does not exist.");
    EXPECT_EQ(send(device, "save s " + dir.filePath("taken.wav").toStdString()),
              toCode(CommandError::SaveFailed));
    // The failed saves left nothing behind: only the two entries made above exist.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"old.wav", "taken.wav"}));

    ASSERT_EQ(send(device, "save s " + target), 0);
    const WavFile wav = readWav(target);
    EXPECT_EQ(wav.info.samplerate, 8000);
    // Mono 16-bit: 2 bytes per frame.
    EXPECT_EQ(wav.info.frames * 2, bytes);
    EXPECT_EQ(send(device, "close s"), 0);
}

TEST(WaveAudioSave, QuotedPathWithBlanks) {
    REQUIRE_AUDIO_SERVER();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("my takes"));
    const std::string target = dir.filePath("my takes/first take.wav").toStdString();
    WaveAudioCommandDevice device;
    ASSERT_EQ(send(device, "open new type waveaudio alias q"), 0);
    ASSERT_EQ(send(device, "record q"), 0);
    pause(300);
    // The quotes keep the blanks inside a single path argument.
    ASSERT_EQ(send(device, "save q \"" + target + "\""), 0);
    // The defaults of a fresh device.
    const WavFile wav = readWav(target);
    // A fresh device records mono 8-bit at 11025 Hz.
    EXPECT_EQ(wav.info.samplerate, 11025);
    EXPECT_EQ(wav.info.channels, 1);
    EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
}

// Asks for the take's length until the answer fails (5 s at most: past the 3 s in which a
// stream that went quiet counts as stalled); the failing code, or 0.
static int statusOnceBroken(CommandDevice& device, const std::string& alias) {
    int code = 0;
    // Each query comes after a 20 ms pause.
    for (int i = 0; i < 250 && code == 0; ++i) {
        pause(20);
        code = send(device, "status " + alias + " length");
    }
    return code;
}

// PipeWire's pulse server now and then answers a kill of a stream with success and goes on
// delivering its sound. Nothing is lost then: the take keeps growing, and there is no early end
// to report. True, once that is checked, when the kill ended nothing (`code`, the status after
// it, is 0).
static bool killEndedNothing(CommandDevice& device, const std::string& alias, int code) {
    // A failing status means the kill did end the stream.
    if (code != 0)
        return false;
    const long long before = lengthOf(device, alias);
    pause(300);
    EXPECT_GT(lengthOf(device, alias), before);
    return true;
}

TEST(WaveAudioStream, BrokenStreamFailsTheNextStatusAndKeepsWhatWasRecorded) {
    REQUIRE_AUDIO_SERVER();
    QTemporaryDir dir;
    // The process id keeps the stream name unique among test runs sharing one server.
    const std::string alias = "broken" + std::to_string(QCoreApplication::applicationPid());
    WaveAudioCommandDevice device;
    ASSERT_EQ(send(device, "open new type waveaudio alias " + alias), 0);
    ASSERT_EQ(send(device, "set " + alias + " time format bytes"), 0);
    ASSERT_EQ(send(device, "record " + alias), 0);
    pause(500);
    ASSERT_GT(lengthOf(device, alias), 0);

    // The device names its record stream "Sorvinta recording " followed by the alias, which is
    // what StreamKiller looks for.
    ASSERT_TRUE(StreamKiller("Sorvinta recording " + alias).run());
    const int code = statusOnceBroken(device, alias);
    if (killEndedNothing(device, alias, code))
        GTEST_SKIP() << "the server did not end the stream";
    // The server still answers and ended the stream itself, as it does when the stream's input
    // goes away.
    EXPECT_EQ(code, toCode(CommandError::InputRemoved));
    EXPECT_NE(device.errorString(code).find("the audio input was removed"), std::string::npos)
        << device.errorString(code);

    // A new record starts a fresh stream, and the take carries on.
    ASSERT_EQ(send(device, "record " + alias), 0);
    pause(300);
    const long long carriedOn = lengthOf(device, alias);
    EXPECT_GT(carriedOn, 0);

    // The save keeps everything, and says that the take had ended early. Each server takes its
    // own time to tell the client, so the save waits until the take knows.
    ASSERT_TRUE(StreamKiller("Sorvinta recording " + alias).run());
    const int again = statusOnceBroken(device, alias);
    if (killEndedNothing(device, alias, again))
        GTEST_SKIP() << "the server did not end the second stream";
    // Which of the two codes appears depends on how soon the server tells the client.
    EXPECT_TRUE(again == toCode(CommandError::InputRemoved) ||
                again == toCode(CommandError::InputStalled))
        << again;
    const std::string target = dir.filePath("partial.wav").toStdString();
    const int saved = send(device, "save " + alias + " " + target);
    // The file is written, but the code reports the early end.
    EXPECT_EQ(saved, toCode(CommandError::SavedEndedEarly));
    EXPECT_NE(device.errorString(saved).find("saved to " + target), std::string::npos)
        << device.errorString(saved);
    // With the defaults, mono 8-bit, one byte is one frame, so the byte length read earlier
    // compares directly with frames.
    EXPECT_GE(readWav(target).info.frames, carriedOn);
    EXPECT_EQ(send(device, "close " + alias), 0);
}

TEST(WaveAudioStream, CloseAndDestructionRemoveTakesThatNoSaveWasTriedFor) {
    REQUIRE_AUDIO_SERVER();
    QTemporaryDir temp;
    {
        // Each take is a file in this spool directory while it lives.
        WaveAudioCommandDevice device(temp.path().toStdString());
        ASSERT_EQ(send(device, "open new type waveaudio alias a"), 0);
        ASSERT_EQ(send(device, "open new type waveaudio alias b"), 0);
        ASSERT_EQ(send(device, "record a"), 0);
        ASSERT_EQ(send(device, "record b"), 0);
        pause(200);
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 2);
        ASSERT_EQ(send(device, "close a"), 0);
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 1);
        // b is still recording when the device goes.
    }
    // Destroying the device removed b's take, though it was still recording.
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

TEST(WaveAudioSave, AfterAFailedSaveCloseKeepsTheTakeAndDeleteThrowsItAway) {
    REQUIRE_AUDIO_SERVER();
    QTemporaryDir dir;
    const std::string spool = dir.filePath("spool").toStdString();
    const std::string nowhere = dir.filePath("missing/take.wav").toStdString();
    WaveAudioCommandDevice device(spool);
    for (const char* alias : {"kept", "deleted"}) {
        const std::string a = alias;
        ASSERT_EQ(send(device, "open new type waveaudio alias " + a), 0);
        ASSERT_EQ(send(device, "set " + a + " time format bytes"), 0);
        ASSERT_EQ(send(device, "record " + a), 0);
        pause(400);
        // Both aliases now have a save that failed.
        ASSERT_EQ(send(device, "save " + a + " " + nowhere), toCode(CommandError::SaveFailed));
    }
    const long long recorded = lengthOf(device, "kept");
    ASSERT_GT(recorded, 0);

    const int kept = send(device, "close kept");
    // After a failed save, close keeps the take on disk and says where in its sentence.
    EXPECT_EQ(kept, toCode(CommandError::TakeKept));
    const std::string sentence = device.errorString(kept);
    EXPECT_NE(sentence.find("it is kept at " + spool + "/take-"), std::string::npos) << sentence;

    // Delete takes no range here: only a delete of the whole take is accepted.
    EXPECT_EQ(send(device, "delete deleted from 0 to 100"), toCode(CommandError::BadValue));
    EXPECT_EQ(send(device, "delete deleted"), 0);
    // After the delete, the take has nothing left to save.
    EXPECT_EQ(send(device, "save deleted " + dir.filePath("x.wav").toStdString()),
              toCode(CommandError::NothingRecorded));
    EXPECT_EQ(send(device, "close deleted"), 0);

    // Only the kept take is left, whole and no longer held by anyone; no empty target anywhere.
    auto left = TakeSpool(spool).leftovers();
    ASSERT_EQ(left.size(), 1u);
    // The kept file holds every byte the take reported.
    EXPECT_EQ(static_cast<long long>(left[0]->dataBytes()), recorded);
    EXPECT_EQ(sentence.find(left[0]->path()) != std::string::npos, true);
    // The failed saves created no folder or empty file next to the spool.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"spool"});
}
