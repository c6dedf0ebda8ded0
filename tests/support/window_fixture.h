// A logbook window on a temporary working folder, with scripted dialogs.
#pragma once

#include "platform/qt_launcher.h"
#include "support/fake_dialogs.h"
#include "support/file_faults.h"
#include "support/logbook_bytes.h"
#include "window/main_window.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace test {

// The program's settings file in a folder of this test program's own: test
// programs run side by side never share the folders used lately.
inline void PrivateSettings()
{
    static QTemporaryDir folder;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

struct WindowFixture
{
    // The program's settings file in a test location, never the user's; a
    // new folder in French, as on the machines the program began on.
    WindowFixture()
    {
        PrivateSettings();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    QTemporaryDir dir;
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    std::unique_ptr<window::MainWindow> window;

    QString Folder() const { return dir.path() + QLatin1Char('/'); }
    bool Start()
    {
        window = std::make_unique<window::MainWindow>(dialogs, launcher, dir.path());
        return window->Start();
    }
    // The element of that name; a name the window does not have ends the test program.
    template <class T = QWidget> T* Find(const QString& name) const
    {
        T* const found = window->findChild<T*>(name);
        if (!found)
            qFatal("the window has no %s named %s", T::staticMetaObject.className(),
                   qPrintable(name));
        return found;
    }
    QLineEdit* Box(const QString& name) const { return Find<QLineEdit>(name); }
    QScrollBar* Bar(const QString& name) const { return Find<QScrollBar>(name); }
    QCheckBox* Check(const QString& name) const { return Find<QCheckBox>(name); }
    // Whether the 15 boxes of the displayed entry are all empty.
    bool IsEntryEmpty() const
    {
        for (const char* name : FieldBoxNames) {
            if (!Box(QLatin1String(name))->text().isEmpty())
                return false;
        }
        return true;
    }

    // The boxes of the entry's fields, in field order.
    static constexpr const char* FieldBoxNames[] = {
        "Text1",  "Text2",  "Text3",  "Text4", "Text5", "Text13", "Text6", "Text16",
        "Text17", "Text18", "Text19", "Text7", "Text8", "Text9",  "Text10"};
};

// Moves a scroll bar as the user does: the thumb put at value, then let go.
inline void ScrollTo(QScrollBar* bar, int value)
{
    bar->setSliderPosition(value);
    bar->triggerAction(QAbstractSlider::SliderMove);
}

// Ticks or unticks a check box as a click does, when its state differs.
inline void SetChecked(QAbstractButton* box, bool checked)
{
    if (box->isChecked() != checked)
        box->click();
}

// Types text into a widget key by key, any character included (keyClicks takes ASCII only).
inline void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Field k of entry position p as stored in the entry file of a folder.
inline QString StoredField(const QString& folder, int p, int k, const QString& logbook = "Journal")
{
    const QByteArray record = ReadBytes(folder + logbook + ".DON").mid((p * 15 + k - 1) * 109, 109);
    if (record.size() < 2)
        return {};
    return QString::fromLatin1(record.mid(2, static_cast<unsigned char>(record.at(0))));
}

// The print flag of entry position p as stored, its low byte.
inline int StoredFlag(const QString& folder, int p)
{
    const QByteArray flags = ReadBytes(folder + "Vantorix.IMP");
    return p * 2 < flags.size() ? static_cast<unsigned char>(flags.at(p * 2)) : 0;
}

// A JPEG of one colour.
inline bool WriteJpeg(const QString& path, const QColor& colour, QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPG", 95);
}

// Whether two colours are alike within JPEG's error.
inline bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

} // namespace test
