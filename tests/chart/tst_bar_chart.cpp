// The statistics window's bar chart: its value axis in round steps, and the
// bars where the axis says.
#include "chart/bar_chart.h"

#include <QImage>
#include <QtTest>

class BarChartTest : public QObject
{
    Q_OBJECT

private slots:
    // The range widened by a tenth, rounded to 1, 2 or 5 times a power of
    // ten; each tick labelled with its own value.
    void valueAxis_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<bool>("wholeSteps");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("hours of a year")
            << 0.0 << 731.5 << false << QStringList{"0", "200", "400", "600", "800", "1000"};
        QTest::newRow("a few hours")
            << 0.0 << 3.75 << false << QStringList{"0", "1", "2", "3", "4", "5"};
        QTest::newRow("half hours")
            << 0.0 << 1.5 << false << QStringList{"0.0", "0.5", "1.0", "1.5", "2.0"};
        QTest::newRow("one entry: whole steps") << 0.0 << 1.0 << true << QStringList{"0", "1"};
        QTest::newRow("many entries")
            << 0.0 << 37.0 << true << QStringList{"0", "10", "20", "30", "40", "50"};
        QTest::newRow("nothing at all")
            << 0.0 << 0.0 << false << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
        QTest::newRow("below zero")
            << -5.0 << 2.0 << false << QStringList{"-6", "-4", "-2", "0", "2", "4"};
        QTest::newRow("all below zero")
            << -3.0 << 0.0 << false << QStringList{"-4", "-3", "-2", "-1", "0"};
        QTest::newRow("small figures")
            << 0.0 << 0.042 << false << QStringList{"0.00", "0.01", "0.02", "0.03", "0.04", "0.05"};
    }

    void valueAxis()
    {
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(bool, wholeSteps);
        QFETCH(QStringList, labels);
        const chart::Scale scale = chart::ScaleFor(lowest, highest, wholeSteps);
        QCOMPARE(scale.labels, labels);
        QCOMPARE(scale.ticks.size(), labels.size());
        QVERIFY(scale.min <= lowest && scale.max >= highest);
        QCOMPARE(scale.ticks.first(), scale.min);
    }

    // Each bar is painted where BarRect says, from the zero line up or down;
    // many groups' names stand upright and still leave the bars their room.
    void barsPaintedWhereTheAxisSays_data()
    {
        QTest::addColumn<int>("groups");
        QTest::newRow("a few") << 3;
        QTest::newRow("many, upright names") << 30;
    }

    void barsPaintedWhereTheAxisSays()
    {
        QFETCH(int, groups);
        chart::Bars bars;
        bars.title = "Hours";
        for (int i = 0; i < groups; ++i) {
            bars.names.append(QStringLiteral("Group of a long name %1").arg(i));
            bars.wholeNames.append(bars.names.last());
            bars.values.append(i % 3 == 1 ? -2.0 : i + 1.0);
        }
        chart::BarChart view;
        view.resize(700, 420);
        view.Draw(bars);
        const QImage picture = view.grab().toImage();
        const QColor blue(0x20, 0x9f, 0xdf);
        for (int i = 0; i < groups; ++i) {
            const QRectF bar = view.BarRect(i, view.rect());
            QVERIFY2(bar.height() > 2, qPrintable(QString::number(i)));
            QCOMPARE(picture.pixelColor(bar.center().toPoint()), blue);
            // Below zero: the bar hangs from the line the others stand on.
            const QRectF first = view.BarRect(0, view.rect());
            if (bars.values.at(i) < 0)
                QCOMPARE(bar.top(), first.bottom());
            else
                QCOMPARE(bar.bottom(), first.bottom());
        }
        // Between two bars, the card.
        const QRectF a = view.BarRect(0, view.rect());
        const QRectF b = view.BarRect(1, view.rect());
        QVERIFY(a.right() < b.left());
        QVERIFY(picture.pixelColor(QPointF((a.right() + b.left()) / 2, a.bottom() - 1).toPoint()) !=
                blue);
    }
};

QTEST_MAIN(BarChartTest)
#include "tst_bar_chart.moc"
