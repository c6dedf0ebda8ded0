// Windows-1252 by table: the same result on every platform, with or without ICU.
#include "files/windows1252.h"

#include <QHash>

#include <array>
#include <cstring>

namespace files {
namespace {

// Characters of bytes 0x80 to 0x9F; the others are the Latin-1 characters of the same code.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

std::optional<char> ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControlBlock.size(); ++i) {
        if (HighControlBlock[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// Whether four UTF-16 characters, one in each 16 bits of a word, are each
// their own byte: below 0x100, and not in 0x80-0x9F.
bool AreOwnBytes(quint64 four)
{
    if ((four & 0xFF00FF00FF00FF00) != 0)
        return false;
    // Each 16 bits are 0 here where the character is in 0x80-0x9F (its bits
    // 5 to 7 are 100); the shifts gather bits 5 to 7 into bit 5.
    const quint64 apart = (four & 0x00E000E000E000E0) ^ 0x0080008000800080;
    const quint64 gathered = apart | (apart >> 1) | (apart >> 2);
    return (gathered & 0x0020002000200020) == 0x0020002000200020;
}

} // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = (u >= 0x80 && u <= 0x9F) ? QChar(HighControlBlock[u - 0x80]) : QChar(u);
    }
    return text;
}

std::optional<QByteArray> EncodeWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    if (!EncodeWindows1252(text, bytes.data()))
        return std::nullopt;
    return bytes;
}

bool EncodeWindows1252(QStringView text, char* out)
{
    const char16_t* const chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Nearly every text is Latin-1 outside the block 0x80-0x9F, where each
    // character is its own byte: checked four at a time.
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        std::memcpy(&four, chars + i, sizeof four);
        if (!AreOwnBytes(four))
            break;
        out[i] = static_cast<char>(chars[i]);
        out[i + 1] = static_cast<char>(chars[i + 1]);
        out[i + 2] = static_cast<char>(chars[i + 2]);
        out[i + 3] = static_cast<char>(chars[i + 3]);
    }
    for (; i < size; ++i) {
        const auto b = ByteOf(chars[i]);
        if (!b)
            return false;
        out[i] = *b;
    }
    return true;
}

void AppendCapitals(QByteArrayView bytes, QString& out)
{
    // Each byte's capitals, as Qt's Unicode rules give them for the one
    // character: one or two characters ("ß" gives "SS").
    struct Capitals
    {
        std::array<char16_t, 2> chars{};
        qsizetype size = 0;
    };
    static const std::array<Capitals, 256> table = [] {
        std::array<Capitals, 256> capitals;
        for (int b = 0; b < 256; ++b) {
            const QString upper = DecodeWindows1252(QByteArray(1, static_cast<char>(b))).toUpper();
            Capitals& entry = capitals[static_cast<std::size_t>(b)];
            entry.size = std::min<qsizetype>(upper.size(), 2);
            for (qsizetype i = 0; i < entry.size; ++i)
                entry.chars[static_cast<std::size_t>(i)] = upper.at(i).unicode();
        }
        return capitals;
    }();
    const qsizetype start = out.size();
    out.resize(start + 2 * bytes.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data()) + start;
    char16_t* next = begin;
    for (const char b : bytes) {
        const Capitals& entry = table[static_cast<unsigned char>(b)];
        *next++ = entry.chars[0];
        if (entry.size == 2)
            *next++ = entry.chars[1];
    }
    out.truncate(start + (next - begin));
}

namespace {

// One character's folded form: its capitals, each stripped of its accents;
// the letters that carry no decomposable accent spelt the way a user types them.
QString FoldedChar(QChar c)
{
    static const QHash<char16_t, const char*> spelt = {
        {u'Œ', "OE"}, {u'Æ', "AE"}, {u'Ø', "O"}, {u'Ð', "D"}, {u'Þ', "TH"},
    };
    QString folded;
    for (const QChar upper : QString(c).toUpper()) {
        if (const char* letters = spelt.value(upper.unicode())) {
            folded += QLatin1String(letters);
            continue;
        }
        for (const QChar part : QString(upper).normalized(QString::NormalizationForm_KD)) {
            if (part.category() != QChar::Mark_NonSpacing)
                folded += part;
        }
    }
    return folded;
}

} // namespace

QString Folded(const QString& text)
{
    // The characters the files can hold, folded once: a list of 400 entries
    // folds some 20,000 characters when it opens.
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> forms;
        for (int b = 0x80; b < 256; ++b) {
            const QChar c = DecodeWindows1252(QByteArray(1, static_cast<char>(b))).at(0);
            forms.insert(c.unicode(), FoldedChar(c));
        }
        return forms;
    }();
    // Written in place while each character folds to one (ASCII, most
    // accented letters); appended from the first one that folds to more.
    QString folded(text.size(), Qt::Uninitialized);
    QChar* const out = folded.data();
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            out[i] = u >= u'a' && u <= u'z' ? QChar(u - (u'a' - u'A')) : QChar(u);
            continue;
        }
        const auto form = table.constFind(u);
        if (form == table.cend() || form->size() != 1)
            break;
        out[i] = form->at(0);
    }
    if (i == text.size())
        return folded;
    folded.truncate(i);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u < 0x80)
            folded += u >= u'a' && u <= u'z' ? QChar(u - (u'a' - u'A')) : c;
        else if (const auto form = table.constFind(u); form != table.cend())
            folded += *form;
        else
            folded += FoldedChar(c);
    }
    return folded;
}

namespace {

// Each byte's folded form as UTF-8, its length first.
struct FoldedForm
{
    char length = 0;
    std::array<char, MostFoldedBytes> bytes{};
};

const std::array<FoldedForm, 256>& FoldedForms()
{
    static const std::array<FoldedForm, 256> table = [] {
        std::array<FoldedForm, 256> forms;
        for (int b = 0; b < 256; ++b) {
            const QByteArray form =
                Folded(DecodeWindows1252(QByteArray(1, static_cast<char>(b)))).toUtf8();
            FoldedForm& entry = forms[static_cast<std::size_t>(b)];
            entry.length = static_cast<char>(std::min(form.size(), MostFoldedBytes));
            std::copy_n(form.constData(), entry.length, entry.bytes.data());
        }
        return forms;
    }();
    return table;
}

} // namespace

qsizetype FoldInto(QByteArrayView bytes, char* out)
{
    const std::array<FoldedForm, 256>& forms = FoldedForms();
    char* at = out;
    for (const char b : bytes) {
        // ASCII folds to its capital, one byte; the rest through the table.
        if (const auto u = static_cast<unsigned char>(b); u < 0x80) {
            *at++ = static_cast<char>(u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u);
        } else {
            const FoldedForm& form = forms[u];
            at = std::copy_n(form.bytes.data(), form.length, at);
        }
    }
    return at - out;
}

void AppendFolded(QByteArrayView bytes, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + bytes.size() * MostFoldedBytes);
    out.resize(start + FoldInto(bytes, out.data() + start));
}

QByteArray FoldedUtf8(const QString& text)
{
    return Folded(text).toUtf8();
}

char* WriteUtf8(QByteArrayView bytes, char* out)
{
    // Each byte's UTF-8, at most three bytes ("€"), its length first.
    static const std::array<std::array<char, 4>, 256> utf8 = [] {
        std::array<std::array<char, 4>, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray form = DecodeWindows1252(QByteArray(1, static_cast<char>(b))).toUtf8();
            auto& entry = table[static_cast<std::size_t>(b)];
            entry[0] = static_cast<char>(form.size());
            std::copy_n(form.constData(), form.size(), entry.data() + 1);
        }
        return table;
    }();
    for (const char b : bytes) {
        if (const auto u = static_cast<unsigned char>(b); u < 0x80) {
            *out++ = b;
        } else {
            const auto& form = utf8[u];
            out = std::copy_n(form.data() + 1, form[0], out);
        }
    }
    return out;
}

void AppendUtf8(QByteArrayView bytes, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + bytes.size() * 3);
    out.resize(WriteUtf8(bytes, out.data() + start) - out.constData());
}

bool IsWindows1252(QChar c)
{
    return ByteOf(c.unicode()).has_value();
}

} // namespace files
