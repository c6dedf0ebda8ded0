// The label files edited line by line from the window.
#include "session/captions.h"

#include "files/text_file.h"
#include "labels/defaults.h"
#include "labels/messages.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace session {
namespace {

using M = labels::Message;

// Shows and saves the label files of two languages. The index into this array, 0 for F and 1 for
// E, also ties together what Files returns and the changes given to Save. Files looks at both
// files afresh and notes why one cannot be edited, and Refusal tests a single value. Save relies
// on both, writes file after file while keeping the earlier bytes, then has the session read its
// labels again and hands the versions to the logbook as one step.
const QString Languages[] = {QStringLiteral("F"), QStringLiteral("E")};

// Only the end is cut: " Date  " becomes " Date", and a value of nothing but spaces becomes empty.
// Tabs count as spaces here.
QString WithoutTrailingSpaces(QString value)
{
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1).isSpace())
        --end;
    value.truncate(end);
    return value;
}

} // namespace

std::array<CaptionFile, 2> Captions::Files() const
{
    std::array<CaptionFile, 2> shown;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        CaptionFile& file = shown[i];
        file.languageCode = Languages[i];
        file.path = m_session.Files().LabelFile(file.languageCode);
        // QFileInfo::exists follows links and is false for one that leads nowhere. Such a link
        // still counts as a file here, so it is checked below and not taken for a missing file to
        // create.
        file.exists = QFileInfo::exists(file.path) || QFileInfo(file.path).isSymLink();
        if (!file.exists)
            continue;
        // Reading is tried only after the check passed, so the refusal tells of the first problem
        // met. A missing file gets no refusal, which lets Save create it.
        files::Status status = labels::CheckLabelFileEditable(file.path);
        if (status.Succeeded())
            status = labels::ReadLabelFile(file.path, labels::BuiltInLabels(file.languageCode),
                                           file.values);
        if (!status.Succeeded())
            file.refusal =
                m_session.Text(M::CaptionsCannotEdit,
                               {QDir::toNativeSeparators(file.path), m_session.Describe(status)});
    }
    return shown;
}

// An empty result means the value can be stored.
QString Captions::Refusal(const QString& path, const QString& value) const
{
    if (value.contains(QLatin1Char(';')))
        return m_session.Text(M::CaptionsSemicolon);
    // Tested one character at a time so that the message can name the one that does not fit the
    // file.
    for (const QChar c : value) {
        if (!labels::LabelFileCanStore(path, QString(c)))
            return m_session.Text(M::CaptionsUnencodable,
                                  {QString(c), QDir::toNativeSeparators(path)});
    }
    return {};
}

Outcome Captions::Save(const std::array<QList<std::pair<int, QString>>, 2>& changes)
{
    const std::array<CaptionFile, 2> files = Files();
    std::vector<logbook::FileVersions> versions;
    // Put back as they were when anything fails: both files change or neither.
    const auto putBack = [&versions] {
        for (const logbook::FileVersions& file : versions) {
            // No earlier bytes means that Save created the file, so undoing it is removing it.
            if (file.before)
                (void)files::WriteWholeFile(file.path, *file.before);
            else
                QFile::remove(file.path);
        }
    };
    const auto failed = [&](const files::Status& status) {
        putBack();
        Outcome outcome = Outcome::Failed(M::CaptionsNotSaved, {m_session.Describe(status)});
        outcome.status = status;
        return outcome;
    };
    QStringList written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CaptionFile& file = files[i];
        QList<std::pair<int, QString>> values;
        for (const auto& [line, value] : changes[i]) {
            // The logbook's name and its carried total belong to the logbook commands.
            if (line <= labels::CarriedTotalLine || line > labels::LabelLineCount)
                continue;
            // The shortened value is both the one tested and the one written.
            const QString kept = WithoutTrailingSpaces(value);
            if (const QString refused = Refusal(file.path, kept); !refused.isEmpty())
                return Outcome::Failed(M::CaptionsNotSaved, {refused});
            values.append({line, kept});
        }
        // With no line left to write, this language's file is neither created nor rewritten, and
        // its refusal does not matter.
        if (values.isEmpty())
            continue;
        if (!file.refusal.isEmpty())
            return Outcome::Failed(M::CaptionsNotSaved, {file.refusal});
        logbook::FileVersions version{file.path, std::nullopt, std::nullopt};
        if (file.exists) {
            QByteArray bytes;
            if (const files::Status read = files::ReadWholeFile(file.path, bytes);
                !read.Succeeded())
                return failed(read);
            version.before = bytes;
        } else {
            // A new label file starts as the shipped one, naming the logbook in
            // use with the carried total the other file gives it.
            if (const files::Status own = labels::CheckOwnFile(file.path); !own.Succeeded())
                return failed(own);
            const CaptionFile& other = files[1 - i];
            if (const files::Status made =
                    files::WriteWholeFile(file.path, labels::ShippedLabelFile(file.languageCode));
                !made.Succeeded()) {
                // The file is not in versions yet, so putBack would not remove it.
                QFile::remove(file.path);
                return failed(made);
            }
            // Changes to the carried total were skipped above, so this line is not given twice.
            // The name is prepended last and therefore comes first.
            values.prepend({labels::CarriedTotalLine,
                            other.exists ? other.values.Line(labels::CarriedTotalLine)
                                         : QStringLiteral("0:00")});
            values.prepend({labels::LogbookNameLine, m_session.LogbookInUse()});
        }
        // Added before the write, so that putBack also covers a write that fails part way.
        versions.push_back(version);
        if (const files::Status status = labels::WriteLabelValues(file.path, values);
            !status.Succeeded())
            return failed(status);
        QByteArray after;
        // Read back from the disk, so the recorded step holds the bytes the file really has.
        if (const files::Status read = files::ReadWholeFile(file.path, after); !read.Succeeded())
            return failed(read);
        versions.back().after = after;
        written.append(QDir::toNativeSeparators(file.path));
    }
    if (versions.empty())
        return {};
    (void)m_session.ReadLabels();
    // The callback holds the session and not this object, so it is the session that has to live as
    // long as the recorded step.
    m_session.Book().RecordFileStep(std::move(versions),
                                    [&session = m_session] { (void)session.ReadLabels(); });
    Outcome outcome;
    outcome.told.append(Told::StepDone(M::CaptionsSaved, {written.join(QStringLiteral(", "))}));
    return outcome;
}

} // namespace session
