// The words of a PDF file with their boxes, and its pages as pictures, through poppler's tools.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace test {

struct PdfWord
{
    QString text;
    QRectF mm; // from the page's top-left corner, in millimetres
};

using PdfPage = std::vector<PdfWord>;

// The words of every page, as pdftotext finds them: the text a reader can select.
inline std::vector<PdfPage> PdfWords(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    tool.waitForFinished(30000);
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    std::vector<PdfPage> pages;
    static const QRegularExpression tag(
        QString::fromLatin1(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                            R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
    constexpr double MmPerPoint = 25.4 / 72.0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == QLatin1String("<page ")) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            continue;
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        QString text = match.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        pages.back().push_back({text, QRectF(topLeft * MmPerPoint, bottomRight * MmPerPoint)});
    }
    return pages;
}

// The words of a page that are exactly text, in reading order.
inline std::vector<PdfWord> Find(const PdfPage& page, const QString& text)
{
    std::vector<PdfWord> found;
    for (const PdfWord& word : page) {
        if (word.text == text)
            found.push_back(word);
    }
    return found;
}

// A page rendered in grey at a given resolution, for looking at lines and boxes.
inline QImage PdfPageImage(const QString& path, int page, int dpi)
{
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                       QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                       QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                       path, dir.filePath(QStringLiteral("page"))});
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

} // namespace test
