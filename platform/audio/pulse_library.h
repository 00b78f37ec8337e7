/*
 * Declares the libpulse functions the program calls through a library it opens at run time instead
 * of linking. The list macro names each function once, and SORVINTA_LIBRARY_TABLE turns that list
 * into one pointer member per function, typed from the pulse headers' own declaration, plus a
 * forEachFunction that visits every member by name. loadPulseLibrary fills a table from dlsym; if
 * the library or any single name is missing, every member becomes ZeroStandIn::call, which returns
 * a value-initialised result such as a null pointer, zero or false. pulse() keeps one table in a
 * function-local static, which C++ initialises once even when first calls race, so every thread
 * shares the same table. The headers are needed for decltype(&::name) and for the pulse types
 * callers pass; reading a declaration's type does not link against libpulse.
 */
#pragma once

#include "platform/loaded_library/loaded_library.h"

#include <pulse/channelmap.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/rtclock.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

// libpulse, opened on first use from any thread (see platform/loaded_library/loaded_library.h):
// pulse().pa_stream_new(...) wherever the library's own pa_stream_new would be called. Without
// the library every function is a stand-in, and the first of them, pa_threaded_mainloop_new,
// gives no loop: the audio server counts as unreachable.
#define SORVINTA_PULSE_FUNCTIONS(F)                                                                \
    F(pa_channel_map_init_extend)                                                                  \
    F(pa_context_connect)                                                                          \
    F(pa_context_disconnect)                                                                       \
    F(pa_context_get_server_info)                                                                  \
    F(pa_context_get_source_info_list)                                                             \
    F(pa_context_get_state)                                                                        \
    F(pa_context_new)                                                                              \
    F(pa_context_rttime_new)                                                                       \
    F(pa_context_rttime_restart)                                                                   \
    F(pa_context_set_state_callback)                                                               \
    F(pa_context_unref)                                                                            \
    F(pa_operation_cancel)                                                                         \
    F(pa_operation_get_state)                                                                      \
    F(pa_operation_unref)                                                                          \
    F(pa_rtclock_now)                                                                              \
    F(pa_sample_spec_valid)                                                                        \
    F(pa_stream_connect_playback)                                                                  \
    F(pa_stream_connect_record)                                                                    \
    F(pa_stream_cork)                                                                              \
    F(pa_stream_disconnect)                                                                        \
    F(pa_stream_drain)                                                                             \
    F(pa_stream_drop)                                                                              \
    F(pa_stream_flush)                                                                             \
    F(pa_stream_get_buffer_attr)                                                                   \
    F(pa_stream_get_latency)                                                                       \
    F(pa_stream_get_state)                                                                         \
    F(pa_stream_get_time)                                                                          \
    F(pa_stream_new)                                                                               \
    F(pa_stream_peek)                                                                              \
    F(pa_stream_readable_size)                                                                     \
    F(pa_stream_set_moved_callback)                                                                \
    F(pa_stream_set_read_callback)                                                                 \
    F(pa_stream_set_state_callback)                                                                \
    F(pa_stream_set_write_callback)                                                                \
    F(pa_stream_unref)                                                                             \
    F(pa_stream_write)                                                                             \
    F(pa_threaded_mainloop_free)                                                                   \
    F(pa_threaded_mainloop_get_api)                                                                \
    F(pa_threaded_mainloop_lock)                                                                   \
    F(pa_threaded_mainloop_new)                                                                    \
    F(pa_threaded_mainloop_signal)                                                                 \
    F(pa_threaded_mainloop_start)                                                                  \
    F(pa_threaded_mainloop_stop)                                                                   \
    F(pa_threaded_mainloop_unlock)                                                                 \
    F(pa_threaded_mainloop_wait)                                                                   \
    F(pa_usec_to_bytes)

// Every member starts null and is set by loadLibraryTable. A table is either entirely real
// functions or entirely ZeroStandIn::call, never a mix, because the fallback pass overwrites every
// member whenever one lookup failed. For example, if the installed library lacked pa_stream_drain,
// pa_threaded_mainloop_new would also return null, and callers would see an unreachable server
// instead of a crash on one missing call. To add a function, add one F(name) line. The name must
// be declared by an included header or decltype fails to compile, and a name the installed library
// lacks turns the whole table to zero returns.
struct PulseLibrary {
    SORVINTA_LIBRARY_TABLE(SORVINTA_PULSE_FUNCTIONS)
};

// The table of `soname`, opened now; stand-ins if it is missing or incomplete.
PulseLibrary loadPulseLibrary(const char* soname);
// The program's table of libpulse, opened on the first call.
const PulseLibrary& pulse();
