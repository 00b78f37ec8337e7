// A second yardstick for the start-up benchmark: a bare Qt Widgets window of the main window's
// size that shows only the main window's texts, in the typefaces and sizes the main window asks
// for, as plain labels under a menu bar. It shows what loading those fonts and drawing that text
// costs on this machine before any of the program's own work: no skin, no pictures, no bevels,
// no audio.

#include "app/font_substitutes.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>

#include <cstdlib>

namespace {

QFont font(const char* family, double points, bool bold) {
    QFont f;
    f.setFamily(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void label(QWidget* parent, int x, int y, const char* text, const QFont& f) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setFont(f);
    l->move(x, y);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program's buttons ask for their family by its old name, with the program's stand-ins.
    installFontSubstitutes();
    QWidget window;
    window.setFixedSize(argc > 2 ? std::atoi(argv[1]) : 617, argc > 2 ? std::atoi(argv[2]) : 318);

    auto* menu = new QMenuBar(&window);
    menu->addMenu(QStringLiteral("&File"));
    menu->addMenu(QStringLiteral("&Help"));
    menu->setGeometry(0, 20, window.width(), 22);

    // The readouts, in the narrow display face's stand-in at the sizes it takes.
    const QFont caption = font("DejaVu Sans Condensed", 9.0, true);
    label(&window, 170, 160, "STATUS:", caption);
    label(&window, 230, 150, "STOP", font("DejaVu Sans Condensed", 16.2, true));
    label(&window, 170, 190, "SETTING:", caption);
    label(&window, 230, 185, "44,100 kHz, 16\nBit, Stereo",
          font("DejaVu Sans Condensed", 7.8, true));
    label(&window, 170, 222, "SIZE:", caption);
    label(&window, 290, 222, "BYTES", font("DejaVu Sans Condensed", 11.4, false));
    label(&window, 75, 215, "00:00", font("DejaVu Sans Condensed", 11.4, false));

    // The format frame and its option captions, the buttons' captions and the position text.
    auto* frame = new QGroupBox(QStringLiteral(" WAV SETTINGS "), &window);
    frame->setGeometry(385, 65, 200, 138);
    frame->setFont(font("Liberation Sans", 8.25, true));
    const QFont buttons = font("MS Sans Serif", 8.25, false);
    const char* formats[] = {"44,100 kHz, 16 Bit, Stereo", "44,100 kHz,  8 Bit, Stereo",
                             "48,000 kHz, 16 Bit, Stereo", "48,000 kHz,  8 Bit, Stereo"};
    for (int i = 0; i < 4; ++i)
        label(frame, 35, 22 + 26 * i, formats[i], buttons);
    label(&window, 70, 120, "RECORD", buttons);
    label(&window, 90, 160, "STOP", buttons);
    label(&window, 440, 265, "PLAY", buttons);
    label(&window, 490, 230, "0 %", font("Verdana", 9.75, false));

    window.show();
    return QApplication::exec();
}
