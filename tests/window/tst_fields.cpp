// Fields that count: the kinds chosen in Edit > Fields…, kept for the open
// logbook in the folder settings, shown in the empty boxes; nothing typed
// is refused or changed by them.
#include "support/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

using test::WindowFixture;

class FieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void kindsChosenKeptAndShown()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        QAction* const fields = f.window->findChild<QAction*>("Fields");
        QVERIFY(fields);
        // Cancelled: nothing kept.
        f.dialogs.confirmAnswer = false;
        fields->trigger();
        QCOMPARE(f.dialogs.dialogsRun, QStringList{"FieldsDialog"});
        QVERIFY(!QFileInfo::exists(f.Folder() + "Vantorix.INI"));

        f.dialogs.confirmAnswer = true;
        f.dialogs.duringDialog = [](QDialog& dialog) {
            // Only the fields that may count are offered.
            QVERIFY(!dialog.findChild<QComboBox*>("FieldKind2"));
            QVERIFY(!dialog.findChild<QComboBox*>("FieldKind13"));
            auto* const unit = dialog.findChild<QLineEdit*>("FieldUnit5");
            QVERIFY(!unit->isEnabled());
            dialog.findChild<QComboBox*>("FieldKind5")->setCurrentIndex(1);
            QVERIFY(unit->isEnabled());
            dialog.findChild<QLineEdit*>("FieldNameF5")->setText("Profondeur max");
            dialog.findChild<QLineEdit*>("FieldNameE5")->setText("Max depth");
            unit->setText("m");
            dialog.findChild<QComboBox*>("FieldKind14")->setCurrentIndex(2);
            dialog.findChild<QLineEdit*>("FieldNameF14")->setText("Nuit");
            dialog.findChild<QCheckBox*>("FieldSummed14")->setChecked(true);
        };
        fields->trigger();
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix.INI"),
                 QByteArray("[Logbook Journal]\r\nField14=time;Nuit;;;1\r\n"
                            "Field5=number;Profondeur max;Max depth;m;0\r\n"));
        QCOMPARE(f.Box("Text5")->placeholderText(), QString("Profondeur max (m)"));
        QCOMPARE(f.Box("Text4")->placeholderText(), QString());
        // Nothing typed is refused or changed.
        QTest::keyClicks(f.Box("Text5"), "about 32 m");
        test::ScrollTo(f.Bar("HScroll1"), 1);
        QCOMPARE(test::StoredField(f.Folder(), 0, 5), QString("about 32 m"));
        // The other language names it in its own words, or in the other's when it has none.
        f.window->findChild<QAction*>("SwitchLanguage")->trigger();
        QCOMPARE(f.Box("Text5")->placeholderText(), QString("Max depth (m)"));
    }
    // A settings file hand-edited, damaged or from a newer version: what
    // reads is used, the rest said once, and the file left as it is.
    void unreadableLinesSaidOnce()
    {
        WindowFixture f;
        const QByteArray settings = "[Logbook Journal]\r\nField99=number;x;x;;0\r\n"
                                    "Field5=number;Profondeur;Depth;m;0\r\nField5=time;B;B;;1\r\n"
                                    "Field6=weight;kg\r\nField7=number;N;N;" +
                                    QByteArray(10000, 'u') + ";0\r\n";
        QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.INI", settings));
        QVERIFY(f.Start());
        QCOMPARE(f.dialogs.messages.size(), 1);
        const QString said = f.dialogs.FirstMessage();
        for (const char* line : {"Field99=", "Field5=time", "Field6=weight", "Field7="})
            QVERIFY2(said.contains(line), qPrintable(said));
        QCOMPARE(f.Box("Text5")->placeholderText(), QString("Profondeur (m)"));
        QCOMPARE(f.Box("Text13")->placeholderText(), QString()); // field 6 stays text
        QCOMPARE(f.Box("Text6")->placeholderText(), "N (" + QString(12, 'u') + ")");
        f.window->findChild<QAction*>("SwitchLanguage")->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix.INI"), settings);
    }
};

QTEST_MAIN(FieldsTest)
#include "tst_fields.moc"
