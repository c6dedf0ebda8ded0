// The statistics window: opened from the View menu, following the logbook's
// changes, grouped by field and over every logbook, copied and saved.
#include "chart/bar_chart.h"
#include "support/window_fixture.h"
#include "window/statistics_window.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using test::WindowFixture;

namespace {

// A logbook of three entries over two years, one without a date.
bool WriteLogbook(const WindowFixture& f)
{
    return test::WriteBytes(
        f.Folder() + "Journal.DON",
        test::LogbookBytes({{0, test::DatedEntry("03/02/2024", "Lyon", "01:30")},
                            {1, test::DatedEntry("2025-06-01", "Nice", "02:00")},
                            {2, test::DatedEntry("someday", "Lyon", "00:15")}}));
}

window::StatisticsWindow* OpenStatistics(const WindowFixture& f)
{
    f.window->findChild<QAction*>("Statistics")->trigger();
    return f.window->findChild<window::StatisticsWindow*>("Statistics");
}

const chart::BarChart* Chart(const window::StatisticsWindow* statistics)
{
    return statistics->findChild<chart::BarChart*>("StatisticsChart");
}

// The labels the chart's value axis shows.
QStringList TickLabels(const window::StatisticsWindow* statistics)
{
    return Chart(statistics)->ValueScale().labels;
}

// Two entries whose field 14 counts as kind says (its line in Vantorix.INI),
// holding first and second; the second dated secondDate.
bool WriteCountedLogbook(const WindowFixture& f, const QByteArray& kind, const QString& first,
                         const QString& second, const QString& secondDate)
{
    QStringList a = test::DatedEntry("03/02/2024", "Lyon", "01:30");
    a[13] = first;
    QStringList b = test::DatedEntry(secondDate, "Nice", "02:00");
    b[13] = second;
    return test::WriteBytes(f.Folder() + "Vantorix.INI",
                            "[Logbook Journal]\r\nField14=" + kind + "\r\n") &&
           test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes({{0, a}, {1, b}}));
}

// The chart's value chosen by its name, as a user picks it; false when it is
// not among the values a field adds.
bool ChooseChartValue(const window::StatisticsWindow* statistics, const QString& name)
{
    auto* const measure = statistics->findChild<QComboBox*>("StatisticsMeasure");
    const int item = measure->findText(name);
    if (item < 2)
        return false;
    measure->setCurrentIndex(item);
    emit measure->activated(item);
    return true;
}

QStringList Column(QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column)->text());
    return texts;
}

} // namespace

class StatisticsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheLogbookAndFollowsItsChanges()
    {
        WindowFixture f;
        QVERIFY(WriteLogbook(f));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        QVERIFY(statistics && statistics->isVisible());
        QVERIFY(statistics->windowTitle().contains("Journal"));
        auto* const table = statistics->findChild<QTableWidget*>("StatisticsTable");
        QCOMPARE(Column(table, 0), (QStringList{"2024", "2025", "(sans date)", "Total"}));
        QCOMPARE(Column(table, 2), (QStringList{"1:30", "2:00", "0:15", "3:45"}));
        // The total row is the window's total.
        QCOMPARE(table->item(3, 2)->text(), f.Box("Text14")->text().trimmed());

        // An entry saved as the user leaves it is counted at once (entry 1,
        // left without times, loses its duration as a move computes it).
        test::ScrollTo(f.Bar("HScroll1"), 4);
        QTest::keyClicks(f.Box("Text1"), "01/01/2019");
        QTest::keyClicks(f.Box("Text2"), "08:00");
        QTest::keyClicks(f.Box("Text3"), "09:00");
        test::ScrollTo(f.Bar("HScroll1"), 1);
        QTRY_COMPARE(Column(table, 0).first(), QString("2019"));
        QCOMPARE(Column(table, 2).last(), f.Box("Text14")->text().trimmed());
    }

    void groupsByAFieldAndOverEveryLogbook()
    {
        WindowFixture f;
        QVERIFY(WriteLogbook(f));
        QVERIFY(test::WriteBytes(
            f.Folder() + "Old.don",
            test::LogbookBytes({{0, test::DatedEntry("01/01/2020", "Paris", "10:00")}})));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        auto* const grouping = statistics->findChild<QComboBox*>("StatisticsGrouping");
        QCOMPARE(grouping->itemText(5), QString("Lieu")); // field 4, after the year and the month
        grouping->setCurrentIndex(5);
        emit grouping->activated(5);
        auto* const table = statistics->findChild<QTableWidget*>("StatisticsTable");
        QCOMPARE(Column(table, 0), (QStringList{"Lyon", "Nice", "Total"}));
        // Shown, the table has the room its columns take: the duration is never hidden.
        int columns = 0;
        for (int column = 0; column < table->columnCount(); ++column)
            columns += table->columnWidth(column);
        QVERIFY(statistics->isVisible());
        QVERIFY2(
            columns <= table->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(table->viewport()->width())));
        QCOMPARE(Column(table, 1), (QStringList{"2", "1", "3"}));
        statistics->findChild<QCheckBox*>("StatisticsAllLogbooks")->setChecked(true);
        QCOMPARE(Column(table, 0), (QStringList{"Lyon", "Nice", "Paris", "Total"}));
        QCOMPARE(Column(table, 2).last(), QString("13:45"));
    }

    void anotherGroupingWidensItsColumnsAndKeepsWiderOnes()
    {
        WindowFixture f;
        // Every entry dated: the years are the first column's longest texts.
        QVERIFY(test::WriteBytes(
            f.Folder() + "Journal.DON",
            test::LogbookBytes({{0, test::DatedEntry("03/02/2024", "Lyon", "01:30")},
                                {1, test::DatedEntry("2025-06-01", "Nice", "02:00")}})));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        auto* const table = statistics->findChild<QTableWidget*>("StatisticsTable");
        QVERIFY(statistics->isVisible());
        table->setColumnWidth(1, table->columnWidth(1) + 80); // the user widens the count
        const int widened = table->columnWidth(1);
        auto* const grouping = statistics->findChild<QComboBox*>("StatisticsGrouping");
        grouping->setCurrentIndex(1); // by month: longer names than the years
        emit grouping->activated(1);
        QCOMPARE(Column(table, 0).first(), QString("2024-02"));
        // Every month shows whole: the column is at least as wide as its texts.
        const int needed = std::max(static_cast<QAbstractItemView*>(table)->sizeHintForColumn(0),
                                    table->horizontalHeader()->sectionSizeHint(0));
        QVERIFY2(table->columnWidth(0) >= needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(0)).arg(needed)));
        QCOMPARE(table->columnWidth(1), widened);
        // The table is given the room its wider columns take.
        int columns = 0;
        for (int column = 0; column < table->columnCount(); ++column)
            columns += table->columnWidth(column);
        QVERIFY2(
            columns <= table->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(table->viewport()->width())));
    }

    void longGroupNamesShortenedAtTheirEndAndSaidWhole()
    {
        QCOMPARE(window::ShortGroupName("Lyon"), QString("Lyon"));
        const QString cove = QString::fromUtf8("Île-de-Bréhat, Pointe des Poulains");
        const QString shown = window::ShortGroupName(cove);
        QCOMPARE(shown.size(), window::MostChartedCharacters);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(cove.startsWith(shown.chopped(1))); // cut at the end, never at the start
        WindowFixture f;
        QVERIFY(test::WriteBytes(
            f.Folder() + "Journal.DON",
            test::LogbookBytes({{0, test::DatedEntry("03/02/2024", cove, "01:30")},
                                {1, test::DatedEntry("03/02/2024", cove + " 2", "01:00")}})));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        auto* const grouping = statistics->findChild<QComboBox*>("StatisticsGrouping");
        grouping->setCurrentIndex(5);
        emit grouping->activated(5);
        auto* const view = statistics->findChild<chart::BarChart*>("StatisticsChart");
        const QStringList names = view->Shown().names;
        QCOMPARE(names.size(), 2); // two names alike once shortened stay two groups
        QVERIFY(names.at(0).startsWith(shown));
        // Hovered, a bar says its group whole; off the bars, nothing.
        const auto hover = [view](QPointF at) {
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
            return view->toolTip();
        };
        QCOMPARE(hover(view->BarRect(1, view->rect()).center()), cove + " 2");
        QCOMPARE(hover(QPointF(1, 1)), QString());
    }

    // Small numbers: every tick of the chart shows its own value, never
    // "0, 0, 1, 1, 2" for steps of half an hour, or of a fifth of an entry.
    void chartTicksShowTheirOwnValues()
    {
        WindowFixture f;
        QVERIFY(WriteLogbook(f));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        auto* const measure = statistics->findChild<QComboBox*>("StatisticsMeasure");
        for (int item = 0; item < measure->count(); ++item) {
            measure->setCurrentIndex(item);
            emit measure->activated(item);
            const QStringList labels = TickLabels(statistics);
            QVERIFY2(labels.size() >= 2, qPrintable(measure->currentText()));
            QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        }
        QVERIFY(TickLabels(statistics).contains("1")); // entries count in whole numbers
    }

    // A field that counts: its figures in the table and as the chart's value.
    void fieldsThatCountInTableAndChart()
    {
        WindowFixture f;
        QVERIFY(WriteCountedLogbook(f, "number;Atterrissages;Landings;;1", "3", "2 landings",
                                    "04/02/2024"));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        auto* const table = statistics->findChild<QTableWidget*>();
        QVERIFY(table);
        QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("Atterrissages : total"));
        QCOMPARE(Column(table, 3), QStringList({"5", "5"}));
        QCOMPARE(Column(table, 6), QStringList({"2,5", "2,5"})); // the average, in French figures
        QVERIFY(ChooseChartValue(statistics, "Atterrissages : total"));
        QCOMPARE(Chart(statistics)->Shown().values.value(0), 5.0);
    }

    // Values below zero stand below the chart's zero line, not cut at it.
    void valuesBelowZeroShown()
    {
        WindowFixture f;
        QVERIFY(WriteCountedLogbook(f, "number;Temp\u00E9rature;Temperature;\u00B0C;1", "-5", "2",
                                    "04/02/2025"));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        QVERIFY(ChooseChartValue(statistics, QString::fromUtf8("Temp\u00E9rature : total")));
        const chart::BarChart* const view = Chart(statistics);
        const chart::Scale& scale = view->ValueScale();
        QVERIFY2(scale.min <= -5 && scale.max >= 2,
                 qPrintable(QStringLiteral("%1 to %2").arg(scale.min).arg(scale.max)));
        // The bar of -5 hangs from the zero line the bar of 2 stands on.
        const QRectF below = view->BarRect(0, view->rect());
        const QRectF above = view->BarRect(1, view->rect());
        QCOMPARE(below.top(), above.bottom());
        QVERIFY(below.height() > 2 * above.height());
    }

    void copiedExportedAndTheChartSaved()
    {
        WindowFixture f;
        QVERIFY(WriteLogbook(f));
        QVERIFY(f.Start());
        window::StatisticsWindow* const statistics = OpenStatistics(f);
        statistics->findChild<QPushButton*>("StatisticsCopy")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Année\tPages\tDurée\n2024\t1\t1:30\n2025\t1\t2:00\n"
                         "(sans date)\t1\t0:15\nTotal\t3\t3:45\n"));

        f.dialogs.saveFileAnswers = {f.Folder() + "stats.csv"};
        statistics->findChild<QPushButton*>("StatisticsExportCsv")->click();
        QCOMPARE(test::ReadBytes(f.Folder() + "stats.csv"),
                 QByteArray("\xEF\xBB\xBF"
                            "Année,Pages,Durée\r\n2024,1,1:30\r\n2025,1,2:00\r\n"
                            "(sans date),1,0:15\r\nTotal,3,3:45\r\n"));

        statistics->resize(900, 480);
        f.dialogs.saveFileAnswers = {f.Folder() + "chart.png", f.Folder() + "chart.PDF"};
        statistics->findChild<QPushButton*>("StatisticsSaveChart")->click();
        statistics->findChild<QPushButton*>("StatisticsSaveChart")->click();
        QImage chart(f.Folder() + "chart.png");
        QVERIFY(!chart.isNull());
        QVERIFY(chart.width() > 100);
        QVERIFY(test::ReadBytes(f.Folder() + "chart.PDF").startsWith("%PDF"));
        QVERIFY(f.dialogs.messages.isEmpty());

        // Never onto the logbook.
        const QByteArray logbook = test::ReadBytes(f.Folder() + "Journal.DON");
        f.dialogs.saveFileAnswers = {f.Folder() + "journal.don"};
        statistics->findChild<QPushButton*>("StatisticsSaveChart")->click();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), logbook);
    }
};

QTEST_MAIN(StatisticsWindowTest)
#include "tst_statistics_window.moc"
