// Speed of the totals, of one navigation step and of showing a camera photo, on a full logbook.
//   bench_logbook [benchmark flags]      the timings
//   bench_logbook --memory               peak memory of showing a 4000 x 3000 JPEG, in kB
//                                        above the started window, each way in a fresh process
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "csv/dive_log.h"
#include "files/folder_files.h"
#include "files/test_seams.h"
#include "full_logbook.h"
#include "labels/defaults.h"
#include "logbook/entry_table.h"
#include "logbook/logbook.h"
#include "photos/picture_box.h"
#include "platform/pictures.h"
#include "platform/qt_launcher.h"
#include "printing/printed_logbook.h"
#include "stats/statistics.h"
#include "store/backup.h"
#include "store/entry_store.h"
#include "support/fake_dialogs.h"
#include "totals/totals.h"
#include "window/entry_list.h"
#include "window/folders.h"
#include "window/import_dialog.h"
#include "window/main_window.h"
#include "xlsx/xlsx_export.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A working folder with the full logbook.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    static const bool made = (bench::WriteFullLogbook(dir.path()), true);
    Q_UNUSED(made);
    return dir;
}

// A started window on a folder, photos not following the entries; null when it did not start.
std::unique_ptr<window::MainWindow> StartedWindow(FakeDialogs& dialogs,
                                                  platform::QtLauncher& launcher,
                                                  const QString& folder, benchmark::State& state)
{
    auto window = std::make_unique<window::MainWindow>(dialogs, launcher, folder);
    if (!window->Start()) {
        state.SkipWithError("the window did not start");
        return nullptr;
    }
    window->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(false);
    return window;
}

// A 12-megapixel camera-like JPEG: smooth colours with grain, so it compresses as photos do.
QString CameraPhoto()
{
    static const QString path = [] {
        QDir(Folder().path()).mkpath(QStringLiteral("PHOTOS"));
        const QString file = Folder().filePath(QStringLiteral("PHOTOS/camera.jpg"));
        QImage image(4000, 3000, QImage::Format_RGB32);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor(40, 90, 160));
        gradient.setColorAt(1, QColor(200, 160, 90));
        QPainter(&image).fillRect(image.rect(), gradient);
        auto* random = QRandomGenerator::global();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grain = static_cast<int>(random->bounded(12u)) - 6;
                const QRgb c = line[x];
                line[x] =
                    qRgb(std::clamp(qRed(c) + grain, 0, 255), std::clamp(qGreen(c) + grain, 0, 255),
                         std::clamp(qBlue(c) + grain, 0, 255));
            }
        }
        image.save(file, "JPG", 90);
        std::printf("camera photo: 4000 x 3000, %lld bytes\n",
                    static_cast<long long>(QFileInfo(file).size()));
        std::fflush(stdout);
        return file;
    }();
    return path;
}

// Image1's picture area: the box less its one-pixel border.
const QSize PhotoBoxSize(365, 291);

void ComputeTotals(benchmark::State& state)
{
    store::EntryStore entries;
    (void)entries.OpenForReading(Folder().filePath("Journal.DON"),
                                 Folder().filePath("Vantorix.IMP"));
    for (auto _ : state)
        benchmark::DoNotOptimize(totals::ComputeTotals(entries, QStringLiteral("10:00")));
}
BENCHMARK(ComputeTotals);

// The floor: the same 400 duration records, one read call each, nothing decoded.
void ReadDurationRecordsFloor(benchmark::State& state)
{
    const int fd =
        ::open(QFile::encodeName(Folder().filePath("Journal.DON")).constData(), O_RDONLY);
    char record[store::RecordSize];
    for (auto _ : state) {
        for (int p = 0; p < store::EntryCapacity; ++p) {
            const off_t offset =
                (static_cast<off_t>(p) * store::FieldsPerEntry + store::DurationField - 1) *
                store::RecordSize;
            benchmark::DoNotOptimize(::pread(fd, record, sizeof record, offset));
        }
    }
    ::close(fd);
}
BENCHMARK(ReadDurationRecordsFloor);

// Steps of HScroll1 in the real window, back and forth: save, load, totals;
// photos off. After an edit of the entry being left, its records are written
// with one write (the flag is unchanged and not written); without one, nothing is.
// Moves the entry bar as the user does: the thumb put there, then let go.
void MoveTo(QScrollBar& bar, int value)
{
    bar.setSliderPosition(value);
    bar.triggerAction(QAbstractSlider::SliderMove);
}

void MoveBackAndForth(benchmark::State& state, bool afterEdit)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    auto* const entries = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* const notes = window.findChild<QLineEdit*>(QStringLiteral("Text7"));
    int step = 0;
    for (auto _ : state) {
        if (afterEdit)
            notes->setText(QStringLiteral("edited %1").arg(step));
        MoveTo(*entries, ++step % 2 == 0 ? 10 : 11);
    }
}

void NavigationStep(benchmark::State& state)
{
    MoveBackAndForth(state, false);
}
BENCHMARK(NavigationStep)->Unit(benchmark::kMicrosecond);

// One step of resizing a window whose form is fitted to it: the form laid out
// at the new size (geometry, fonts, the captions fitted again) and painted.
void ResizeFittedForm(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    window.show();
    QAction* const fit = window.findChild<QAction*>(QStringLiteral("FitForm"));
    fit->trigger();
    int step = 0;
    for (auto _ : state) {
        window.resize(++step % 2 == 0 ? QSize(1188, 860) : QSize(1196, 866));
        benchmark::DoNotOptimize(window.grab());
    }
    fit->trigger(); // the option off again for the benchmarks that follow
}
BENCHMARK(ResizeFittedForm)->Unit(benchmark::kMillisecond);

void NavigationStepAfterEdit(benchmark::State& state)
{
    MoveBackAndForth(state, true);
}
BENCHMARK(NavigationStepAfterEdit)->Unit(benchmark::kMicrosecond);

// A folder of its own holding a copy of the full logbook, for benchmarks that change it.
QString CopyOfLogbook(const QString& name)
{
    static QTemporaryDir parent;
    const QString folder = parent.filePath(name);
    QDir().mkpath(folder);
    for (const char* file : {"Journal.DON", "Vantorix.IMP"}) {
        QFile::remove(folder + "/" + file);
        QFile::copy(Folder().filePath(file), folder + "/" + file);
    }
    return folder;
}

// One move with live photos on, every entry naming a 12-megapixel camera photo
// (two files, so that each move asks for a picture it has not shown just
// before): the move itself, the photo being decoded on another thread.
void NavigationStepWithLivePhotos(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("photos"));
    QDir(folder).mkpath(QStringLiteral("PHOTOS"));
    QFile::copy(CameraPhoto(), folder + "/PHOTOS/camera.jpg");
    QFile::copy(CameraPhoto(), folder + "/PHOTOS/camera2.jpg");
    {
        store::EntryStore entries;
        (void)entries.OpenPrintFlagFile(folder + "/Vantorix.IMP");
        (void)entries.OpenEntryFile(folder + "/Journal.DON");
        for (int p = 0; p < store::EntryCapacity; ++p) {
            store::Entry entry = entries.ReadEntry(p);
            entry.Field(store::PhotoListField) =
                p % 2 == 0 ? QStringLiteral("camera.jpg") : QStringLiteral("camera2.jpg");
            (void)entries.WriteEntry(p, entry);
        }
    }
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, folder, state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    window.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    auto* const entries = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    int step = 0;
    for (auto _ : state)
        MoveTo(*entries, ++step % 2 == 0 ? 10 : 11);
}
BENCHMARK(NavigationStepWithLivePhotos)->Unit(benchmark::kMicrosecond);

// A text that no entry holds, searched from entry 1 in the real window.
void FailedSearch(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    auto* const text = window.findChild<QLineEdit*>(QStringLiteral("Text12"));
    auto* const search = window.findChild<QPushButton*>(QStringLiteral("Rech"));
    for (auto _ : state) {
        text->setText(QStringLiteral("no entry holds this"));
        search->click();
    }
}
BENCHMARK(FailedSearch)->Unit(benchmark::kMicrosecond);

// A text that entry 201 alone holds, searched from entry 1 in the real window,
// then back to entry 1; counts the reads of the found entry's records.
void FoundSearch(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    auto* const text = window.findChild<QLineEdit*>(QStringLiteral("Text12"));
    auto* const search = window.findChild<QPushButton*>(QStringLiteral("Rech"));
    auto* const entries = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    constexpr qint64 FoundAt = 200LL * store::FieldsPerEntry * store::RecordSize;
    qint64 foundReads = 0;
    files::Seams().failRead = [&foundReads](const QString& path, qint64 offset) {
        if (offset == FoundAt && path.endsWith(QLatin1String(".DON")))
            ++foundReads;
        return false;
    };
    qint64 searches = 0;
    for (auto _ : state) {
        text->setText(QStringLiteral("entry 201"));
        search->click();
        state.PauseTiming();
        MoveTo(*entries, 0);
        state.ResumeTiming();
        ++searches;
    }
    files::Seams().failRead = nullptr;
    state.counters["found entry reads"] =
        benchmark::Counter(static_cast<double>(foundReads) / static_cast<double>(searches));
}
BENCHMARK(FoundSearch)->Unit(benchmark::kMicrosecond);

// The list of entries opened on the full logbook in the real window, to its
// first paint, then closed again.
void OpenEntryList(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    auto* const open = window.findChild<QAction*>(QStringLiteral("Entries"));
    for (auto _ : state) {
        open->trigger();
        auto* const list = window.findChild<QWidget*>(QStringLiteral("EntryList"));
        list->repaint();
        state.PauseTiming();
        list->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenEntryList)->Unit(benchmark::kMicrosecond);

// The floor of the list's opening: the list's model filled from the full
// logbook (one read of the entry file and a row per entry), without a window.
void FillEntryListModel(benchmark::State& state)
{
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(Folder().filePath("Vantorix.IMP"));
    (void)entries.OpenEntryFile(Folder().filePath("Journal.DON"));
    logbook::EntryTableModel model(entries);
    for (auto _ : state)
        model.Reload();
}
BENCHMARK(FillEntryListModel)->Unit(benchmark::kMicrosecond);

// A keystroke in the list's filter, over 400 entries (two texts in turn).
void FilterKeystroke(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    window.findChild<QAction*>(QStringLiteral("Entries"))->trigger();
    auto* const filter = window.findChild<QLineEdit*>(QStringLiteral("EntryFilter"));
    int step = 0;
    for (auto _ : state)
        filter->setText(++step % 2 == 0 ? QStringLiteral("entry 3") : QStringLiteral("entry 35"));
}
BENCHMARK(FilterKeystroke)->Unit(benchmark::kMicrosecond);

// The first keystroke after the list is read anew: the rows' texts are
// folded for the filter then, not when the list opens.
void FirstFilterKeystroke(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    auto* const entries = window.findChild<QAction*>(QStringLiteral("Entries"));
    entries->trigger();
    auto* const filter = window.findChild<QLineEdit*>(QStringLiteral("EntryFilter"));
    for (auto _ : state) {
        state.PauseTiming();
        filter->clear();
        entries->trigger(); // the list read anew
        state.ResumeTiming();
        filter->setText(QStringLiteral("entry 35"));
    }
}
BENCHMARK(FirstFilterKeystroke)->Unit(benchmark::kMicrosecond);

// The list sorted by its first field (dates) over 400 entries, up and down in turn.
void SortByDate(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started = StartedWindow(dialogs, launcher, Folder().path(), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    window.findChild<QAction*>(QStringLiteral("Entries"))->trigger();
    auto* const table = window.findChild<QTableView*>(QStringLiteral("EntryTable"));
    int step = 0;
    for (auto _ : state)
        table->sortByColumn(logbook::EntryTableModel::Date,
                            ++step % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}
BENCHMARK(SortByDate)->Unit(benchmark::kMicrosecond);

// The same scan the way the entries are shown one by one: a read of each entry,
// every searched field turned to capitals.
void FailedSearchEntryByEntry(benchmark::State& state)
{
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(Folder().filePath("Vantorix.IMP"));
    (void)entries.OpenEntryFile(Folder().filePath("Journal.DON"));
    const QString capitals = QStringLiteral("NO ENTRY HOLDS THIS");
    for (auto _ : state) {
        bool found = false;
        for (int p = 1; p < store::EntryCapacity && !found; ++p) {
            const store::Entry entry = entries.ReadEntry(p);
            for (int k = 1; k <= 12 && !found; ++k)
                found = entry.Field(k).toUpper().contains(capitals);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FailedSearchEntryByEntry)->Unit(benchmark::kMicrosecond);

// Deleting entry 1 of the full logbook in the real window: every later entry moves up.
void DeleteFirstEntry(benchmark::State& state)
{
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    const auto started =
        StartedWindow(dialogs, launcher, CopyOfLogbook(QStringLiteral("delete")), state);
    if (!started)
        return;
    window::MainWindow& window = *started;
    window.findChild<QCheckBox*>(QStringLiteral("Efface1"))->click(); // unticked: delete
    auto* const erase = window.findChild<QPushButton*>(QStringLiteral("Efface"));
    for (auto _ : state)
        erase->click();
}
BENCHMARK(DeleteFirstEntry)->Unit(benchmark::kMicrosecond);

// The delete's own work, without the copy the window makes first: one read and
// one write of the records, one of each for the flags.
void DeleteEntryInStore(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("store-delete"));
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(folder + "/Vantorix.IMP");
    (void)entries.OpenEntryFile(folder + "/Journal.DON");
    for (auto _ : state)
        benchmark::DoNotOptimize(entries.DeleteEntry(0));
}
BENCHMARK(DeleteEntryInStore)->Unit(benchmark::kMicrosecond);

// The undo of that delete, its own work in the store: the positions read as
// they stand (kept for the redo), the bytes before the delete written back.
// Each round swaps the two, as undo and redo do.
void UndoDeleteInStore(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("store-undo"));
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(folder + "/Vantorix.IMP");
    (void)entries.OpenEntryFile(folder + "/Journal.DON");
    store::FileBytes held;
    held.runs = {{0, store::ScratchEntry + 1, true, {}, {}}};
    (void)entries.ReadBytes(held);
    (void)entries.DeleteEntry(0);
    for (auto _ : state) {
        store::FileBytes now;
        now.runs = held.runs;
        (void)entries.ReadBytes(now);
        benchmark::DoNotOptimize(entries.WriteBytes(held));
        held = std::move(now);
    }
}
BENCHMARK(UndoDeleteInStore)->Unit(benchmark::kMicrosecond);

// Undo and redo of that delete in the model, in turn: the store's work, then
// the entry concerned shown and the totals computed.
void UndoRedoDeleteInModel(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("model-undo"));
    logbook::Logbook model;
    (void)model.OpenPrintFlagFile(folder + "/Vantorix.IMP");
    (void)model.OpenEntryFile(folder + "/Journal.DON", 0);
    (void)model.Delete([] { return files::Status::Success(); });
    bool back = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back ? model.Undo() : model.Redo());
        back = !back;
    }
}
BENCHMARK(UndoRedoDeleteInModel)->Unit(benchmark::kMicrosecond);

// The start-up copy of a full logbook into BACKUP: both files written under a
// temporary name, flushed and renamed; a new day each time, the oldest copies removed.
void DailyBackup(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("backup"));
    const store::LogbookFiles files{folder + "/", QStringLiteral("Journal"),
                                    folder + "/Journal.DON", folder + "/Vantorix.IMP"};
    static QDate day(2026, 1, 1); // goes on from run to run: each copy is of a new day
    for (auto _ : state) {
        day = day.addDays(1);
        bool made = false;
        const files::Status status = store::MakeDailyBackup(files, day, &made);
        if (!status.Succeeded() || !made)
            state.SkipWithError("the copy was not made");
    }
}
BENCHMARK(DailyBackup)->Unit(benchmark::kMillisecond);

// The floors: one read of the whole entry file, and one read plus one write of it.
void ReadWholeEntryFile(benchmark::State& state)
{
    const int fd =
        ::open(QFile::encodeName(Folder().filePath("Journal.DON")).constData(), O_RDONLY);
    QByteArray bytes(store::EntryFileSize, '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0));
    ::close(fd);
}
BENCHMARK(ReadWholeEntryFile)->Unit(benchmark::kMicrosecond);

void ReadAndWriteWholeEntryFile(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("rewrite"));
    const int fd = ::open(QFile::encodeName(folder + "/Journal.DON").constData(), O_RDWR);
    QByteArray bytes(store::EntryFileSize, '\0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0));
        benchmark::DoNotOptimize(::pwrite(fd, bytes.constData(), bytes.size(), 0));
    }
    ::close(fd);
}
BENCHMARK(ReadAndWriteWholeEntryFile)->Unit(benchmark::kMicrosecond);

// Painting filled entries into a PDF file, four to a page: 40 entries are 10 pages.
// range(1): 1 for the pages with totals (entry numbers, a line of totals a page).
void PrintToPdf(benchmark::State& state)
{
    printing::Printout printout;
    printout.pageTotals = state.range(1) != 0;
    printout.totalsCaptions = {
        "page %1 / %2",  "Page total",    "Brought forward", "Running total",
        "Printed total", "Carried total", "Grand total",     "%1 not counted here, %2 to date"};
    printout.carriedTotal = QStringLiteral("100:00");
    printout.captions = {"My logbook", "Journal", "Date",    "Start",        "End",  "Place",
                         "Duration",   "Notes",   "Remarks", "Participants", "Total"};
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(Folder().filePath("Vantorix.IMP"));
    (void)entries.OpenEntryFile(Folder().filePath("Journal.DON"));
    std::vector<store::Entry> all;
    (void)entries.ReadEntries(0, store::EntryCapacity, all);
    all.resize(static_cast<std::size_t>(state.range(0)));
    printout.entries = all;
    for (int i = 0; i < state.range(0); ++i)
        printout.numbers.push_back(i + 1);
    printout.withTotal = true;
    printout.totalText = QStringLiteral(" 733:20");
    // The third argument: one line per entry, in columns on landscape pages.
    const bool columns = state.range(2) != 0;
    if (columns) {
        printout.layout = printing::Layout::Columns;
        printout.numberHeading = QStringLiteral("No.");
    }
    QTemporaryDir dir;
    std::size_t pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("out.pdf")));
        if (columns)
            writer.setPageOrientation(QPageLayout::Landscape);
        benchmark::DoNotOptimize(printing::PaintPrintout(writer, printout));
        state.PauseTiming();
        pages = printing::PageRanges(writer, printout).size();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(PrintToPdf)
    ->Args({40, 0, 0})
    ->Args({400, 0, 0})
    ->Args({40, 1, 0})
    ->Args({400, 1, 0})
    ->Args({400, 0, 1})
    ->Unit(benchmark::kMillisecond);

// Exporting the full logbook as CSV: one read, the text, a temporary file renamed into place.
void ExportCsv(benchmark::State& state)
{
    store::EntryStore entries;
    (void)entries.OpenForReading(Folder().filePath("Journal.DON"),
                                 Folder().filePath("Vantorix.IMP"));
    const QStringList header = csv::Header(labels::BuiltInLabels(QStringLiteral("E")));
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            csv::ExportLogbook(entries, header, dir.filePath(QStringLiteral("out.csv"))));
}
BENCHMARK(ExportCsv)->Unit(benchmark::kMicrosecond);

// Its floor: one read of the entry file, the same bytes written to a temporary
// file and renamed, no flush.
void ExportFloor(benchmark::State& state)
{
    const int fd =
        ::open(QFile::encodeName(Folder().filePath("Journal.DON")).constData(), O_RDONLY);
    QByteArray bytes(store::EntryFileSize, '\0');
    QTemporaryDir dir;
    const QByteArray temporary = QFile::encodeName(dir.filePath(QStringLiteral("out.tmp")));
    const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("out.csv")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0));
        const int out = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(out, bytes.constData(), bytes.size()));
        ::close(out);
        ::rename(temporary.constData(), target.constData());
    }
    ::close(fd);
}
BENCHMARK(ExportFloor)->Unit(benchmark::kMicrosecond);

// Exporting the full logbook as an .xlsx spreadsheet, to compare with ExportCsv.
void ExportXlsx(benchmark::State& state)
{
    store::EntryStore entries;
    (void)entries.OpenForReading(Folder().filePath("Journal.DON"),
                                 Folder().filePath("Vantorix.IMP"));
    const labels::LabelSet captions = labels::BuiltInLabels(QStringLiteral("E"));
    const xlsx::Sheet sheet{csv::Header(captions), captions.Line(labels::TotalCaptionLine),
                            QStringLiteral("E"), QString(), QStringLiteral("Journal")};
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            xlsx::ExportLogbook(entries, sheet, dir.filePath(QStringLiteral("out.xlsx"))));
}
BENCHMARK(ExportXlsx)->Unit(benchmark::kMicrosecond);

// Ten full logbooks in a folder: a user's whole history.
QTemporaryDir& TenLogbooks()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        for (int year = 2017; year < 2027; ++year)
            QFile::copy(Folder().filePath("Journal.DON"),
                        dir.filePath(QStringLiteral("%1.DON").arg(year)));
        return true;
    }();
    Q_UNUSED(made);
    return dir;
}

// The statistics of ten full logbooks together: by year (0) or by place (1).
void StatisticsOfTenLogbooks(benchmark::State& state)
{
    const stats::By by = state.range(0) == 0 ? stats::By{stats::Grouping::Year, 1}
                                             : stats::By{stats::Grouping::Field, 4};
    for (auto _ : state) {
        stats::Table table;
        benchmark::DoNotOptimize(stats::Tabulate(
            files::FolderFiles(TenLogbooks().path()).EntryFilePaths(), by, table, "E"));
    }
}
BENCHMARK(StatisticsOfTenLogbooks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Three fields that count (three note lines, read as numbers; one summed).
std::vector<stats::ValueField> ThreeCountedFields()
{
    std::vector<stats::ValueField> values;
    for (int k : {5, 6, 7})
        values.push_back({k, {labels::ValueKind::Number, "n", "n", "", k == 5}});
    return values;
}

// The statistics by year of ten full logbooks with three fields that count.
void StatisticsWithCountedFields(benchmark::State& state)
{
    const stats::By by{stats::Grouping::Year, 1, ThreeCountedFields()};
    for (auto _ : state) {
        stats::Table table;
        benchmark::DoNotOptimize(stats::Tabulate(
            files::FolderFiles(TenLogbooks().path()).EntryFilePaths(), by, table, "E"));
    }
}
BENCHMARK(StatisticsWithCountedFields)->Unit(benchmark::kMillisecond);

// Its floor: the ten entry files read whole.
void ReadTenLogbooksFloor(benchmark::State& state)
{
    const QStringList entryFiles = files::FolderFiles(TenLogbooks().path()).EntryFilePaths();
    QByteArray bytes(store::EntryFileSize, '\0');
    for (auto _ : state) {
        for (const QString& file : entryFiles) {
            const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
            benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0));
            ::close(fd);
        }
    }
}
BENCHMARK(ReadTenLogbooksFloor)->Unit(benchmark::kMillisecond);

// The list over a chain of ten full logbooks (4,000 entries), the open one
// read through its store and the nine others from their files.
struct ChainList
{
    store::EntryStore open;
    std::unique_ptr<window::EntryList> list;

    ChainList()
    {
        const QString folder = TenLogbooks().path() + QLatin1Char('/');
        (void)open.OpenForReading(folder + "2026.DON", QString());
        QSettings settings = window::ProgramSettings();
        settings.setValue(QStringLiteral("EntryList/allLogbooks"), true);
        list = std::make_unique<window::EntryList>(
            std::make_unique<logbook::EntryTableModel>(open), [](const QString&, int) {},
            [folder] {
                std::vector<logbook::EntryTableModel::ChainPart> chain;
                for (int year = 2017; year < 2027; ++year)
                    chain.push_back({QString::number(year),
                                     folder + QStringLiteral("%1.DON").arg(year), year == 2026});
                return chain;
            },
            nullptr);
        list->SetLanguage(labels::BuiltInLabels(QStringLiteral("E")), QStringLiteral("E"),
                          QStringLiteral("Entries"));
    }
};

// Opening it: every row read and the window painted once.
void OpenChainList(benchmark::State& state)
{
    ChainList chain;
    for (auto _ : state) {
        chain.list->Reload();
        chain.list->show();
        chain.list->repaint();
        state.PauseTiming();
        chain.list->hide();
        state.ResumeTiming();
    }
    state.counters["rows"] = chain.list->Model().rowCount();
}
BENCHMARK(OpenChainList)->Unit(benchmark::kMillisecond);

// The list of 400 entries opened and painted, without (0) and with (1)
// three fields that count, each a column whose values are read as painted.
void OpenEntryListWithKinds(benchmark::State& state)
{
    store::EntryStore open;
    (void)open.OpenForReading(Folder().filePath("Journal.DON"), QString());
    QSettings settings = window::ProgramSettings();
    settings.setValue(QStringLiteral("EntryList/allLogbooks"), false);
    window::EntryList list(
        std::make_unique<logbook::EntryTableModel>(open), [](const QString&, int) {}, {}, nullptr);
    list.SetLanguage(labels::BuiltInLabels(QStringLiteral("E")), QStringLiteral("E"),
                     QStringLiteral("Entries"));
    if (state.range(0) == 1) {
        labels::FieldKinds kinds;
        for (const stats::ValueField& field : ThreeCountedFields())
            kinds[static_cast<std::size_t>(field.field - 1)] = field.kind;
        list.SetFieldKinds(kinds);
    }
    list.resize(1400, 700);
    for (auto _ : state) {
        list.Reload();
        list.show();
        list.repaint();
        state.PauseTiming();
        list.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenEntryListWithKinds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A keystroke in its filter, over 4,000 rows (two texts in turn).
void FilterKeystrokeChain(benchmark::State& state)
{
    ChainList chain;
    chain.list->Reload();
    chain.list->show();
    auto* const filter = chain.list->findChild<QLineEdit*>(QStringLiteral("EntryFilter"));
    int step = 0;
    for (auto _ : state)
        filter->setText(++step % 2 == 0 ? QStringLiteral("entry 3") : QStringLiteral("entry 35"));
}
BENCHMARK(FilterKeystrokeChain)->Unit(benchmark::kMillisecond);

// Sorting 4,000 rows by date, up and down in turn.
void SortChainByDate(benchmark::State& state)
{
    ChainList chain;
    chain.list->Reload();
    chain.list->show();
    auto* const table = chain.list->findChild<QTableView*>(QStringLiteral("EntryTable"));
    int step = 0;
    for (auto _ : state)
        table->sortByColumn(logbook::EntryTableModel::Date,
                            ++step % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}
BENCHMARK(SortChainByDate)->Unit(benchmark::kMillisecond);

// A full logbook whose entries are in reverse date order (every one moves) put in date order
// in the model (/0: the copy into BACKUP, the read, the write and the step
// of the history), and the copy alone (/1). The reversed logbook is put back
// between runs, untimed.
void PutInDateOrder(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("reorder")) + QLatin1Char('/');
    const store::LogbookFiles files{folder, QStringLiteral("Journal"), folder + "Journal.DON",
                                    folder + "Vantorix.IMP"};
    static const QByteArray reversed = [&] {
        store::EntryStore entries;
        (void)entries.OpenPrintFlagFile(files.flagFile);
        (void)entries.OpenEntryFile(files.entryFile);
        std::vector<store::Entry> read;
        (void)entries.ReadEntries(0, store::EntryCapacity, read);
        std::vector<std::pair<int, store::Entry>> placed;
        // Dates a day apart, the latest first.
        for (int p = 0; p < store::EntryCapacity; ++p) {
            store::Entry entry = read[static_cast<std::size_t>(p)];
            entry.Field(1) =
                QDate(2020, 1, 1).addDays(store::EntryCapacity - p).toString("dd/MM/yyyy");
            placed.emplace_back(p, std::move(entry));
        }
        (void)entries.WriteEntries(placed);
        QFile file(files.entryFile);
        (void)file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    std::optional<logbook::Logbook> book;
    for (auto _ : state) {
        state.PauseTiming();
        book.reset();
        {
            QFile entries(files.entryFile);
            (void)entries.open(QIODevice::ReadWrite);
            entries.write(reversed);
        }
        book.emplace();
        (void)book->OpenPrintFlagFile(files.flagFile);
        (void)book->OpenEntryFile(files.entryFile, 0);
        state.ResumeTiming();
        if (state.range(0) == 1)
            benchmark::DoNotOptimize(store::MakeBackupBeforeReorder(files));
        else if (book->PutInDateOrder([&] { return store::MakeBackupBeforeReorder(files); })
                     .moved == 0)
            state.SkipWithError("nothing moved");
    }
}
BENCHMARK(PutInDateOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Importing 400 rows (the full logbook's own CSV) into a blank logbook in the
// model: reading the CSV and the plan (/0 and /1), the copy into BACKUP, the
// write and the step of the history (/0 and /2). The blank logbook is put back
// between runs, untimed.
void Import400Rows(benchmark::State& state)
{
    const bool plans = state.range(0) != 2;
    const bool writes = state.range(0) != 1;
    QByteArray csvText;
    {
        store::EntryStore full;
        (void)full.OpenForReading(Folder().filePath("Journal.DON"), QString());
        (void)csv::LogbookCsv(full, csv::Header(labels::BuiltInLabels(QStringLiteral("E"))),
                              csvText);
    }
    const QString folder = CopyOfLogbook(QStringLiteral("import")) + QLatin1Char('/');
    const QByteArray blank(store::EntryFileSize, '\0');
    const QList<QStringList> headers{csv::Header(labels::BuiltInLabels(QStringLiteral("E")))};
    std::vector<int> positions(store::EntryCapacity);
    std::iota(positions.begin(), positions.end(), 0);
    const store::LogbookFiles files{folder, QStringLiteral("Journal"), folder + "Journal.DON",
                                    folder + "Vantorix.IMP"};
    std::optional<logbook::Logbook> book;
    for (auto _ : state) {
        state.PauseTiming();
        book.reset(); // the previous run's logbook and its history go untimed
        {
            // Rewritten in place, as the import finds a logbook: a file cut
            // to nothing and written again is flushed by the file system on
            // its close, which would slow what follows.
            QFile entries(files.entryFile);
            (void)entries.open(QIODevice::ReadWrite);
            entries.write(blank);
        }
        book.emplace();
        (void)book->OpenPrintFlagFile(files.flagFile);
        (void)book->OpenEntryFile(files.entryFile, 0);
        static csv::ImportPlan planned = csv::PlanImport(csvText, headers, positions);
        state.ResumeTiming();
        const csv::ImportPlan plan = plans ? csv::PlanImport(csvText, headers, positions) : planned;
        if (writes)
            benchmark::DoNotOptimize(
                book->Import(plan.placed, [&] { return store::MakeBackupBeforeImport(files); }));
    }
}
BENCHMARK(Import400Rows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A UDDF file of 400 dives with 1,000 samples each (about 15 MB): planned
// into a blank logbook (/0: read as a dive log, then the plan), beside its
// floor, the same file read token by token by Qt's stream reader alone (/1).
const QByteArray& LargeUddf()
{
    static const QByteArray bytes = [] {
        QByteArray uddf = "<?xml version='1.0'?><uddf version='3.2.0'><diver>"
                          "<buddy id='b'><personal><firstname>Anna</firstname></personal></buddy>"
                          "</diver><divesite><site id='s'><name>Blue Hole</name></site></divesite>"
                          "<profiledata><repetitiongroup id='g'>";
        for (int dive = 0; dive < 400; ++dive) {
            uddf += "<dive id='d" + QByteArray::number(dive) +
                    "'><informationbeforedive><link ref='s'/><link ref='b'/><datetime>2024-" +
                    QByteArray::number(1 + dive % 12).rightJustified(2, '0') + "-" +
                    QByteArray::number(1 + dive % 28).rightJustified(2, '0') + "T" +
                    QByteArray::number(8 + dive % 10).rightJustified(2, '0') +
                    ":00:00</datetime><divenumber>" + QByteArray::number(dive + 1) +
                    "</divenumber></informationbeforedive><samples>";
            for (int t = 0; t < 1000; ++t)
                uddf += "<waypoint><depth>" + QByteArray::number(t % 300 / 10.0) +
                        "</depth><divetime>" + QByteArray::number(t * 3) + "</divetime></waypoint>";
            uddf += "</samples><informationafterdive><greatestdepth>29.9</greatestdepth>"
                    "<diveduration>3000</diveduration><lowesttemperature>291.15"
                    "</lowesttemperature><notes><para>Dive " +
                    QByteArray::number(dive + 1) +
                    " along the reef.</para></notes></informationafterdive></dive>";
        }
        return uddf + "</repetitiongroup></profiledata></uddf>";
    }();
    return bytes;
}

void PlanLargeUddf(benchmark::State& state)
{
    const QByteArray& bytes = LargeUddf();
    csv::ImportTarget target;
    target.blank.assign(store::EntryCapacity, true);
    target.dateForm = QStringLiteral("dd/MM/yyyy");
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        if (state.range(0) == 1) {
            QXmlStreamReader xml(&buffer);
            qint64 tokens = 0;
            while (!xml.atEnd()) {
                xml.readNext();
                ++tokens;
            }
            benchmark::DoNotOptimize(tokens);
            continue;
        }
        const csv::DiveLog log = csv::ReadDiveLog(buffer, QStringLiteral("E"));
        csv::ImportChoices choices;
        choices.roles = log.roles;
        choices.fromDiveLog = true;
        choices.dateOrder = csv::DateOrder::YearFirst;
        const csv::ImportPlan plan = csv::PlanImport(log.rows, target, choices);
        if (plan.placed.size() != 400)
            state.SkipWithError("the dives were not planned");
        benchmark::DoNotOptimize(plan);
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(PlanLargeUddf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the user waits for between choosing a 400-row file and seeing the
// import dialog: the file read and planned with what the folder holds (a
// blank logbook and an older full one, whose 400 entries the duplicates are
// checked against), the dialog built and painted once.
void ImportDialogFirstView(benchmark::State& state)
{
    static QTemporaryDir folder;
    const QString path = folder.path() + QLatin1Char('/');
    (void)labels::InstallDefaults(path, nullptr);
    QFile::remove(path + "Older.DON");
    QFile::copy(Folder().filePath("Journal.DON"), path + "Older.DON");
    {
        QFile blank(path + "Journal.DON");
        (void)blank.open(QIODevice::WriteOnly);
        blank.write(QByteArray(store::EntryFileSize, '\0'));
    }
    {
        store::EntryStore full;
        (void)full.OpenForReading(Folder().filePath("Journal.DON"), QString());
        QByteArray csvText;
        (void)csv::LogbookCsv(full, csv::Header(labels::BuiltInLabels(QStringLiteral("E"))),
                              csvText);
        QFile file(path + "rows.csv");
        (void)file.open(QIODevice::WriteOnly);
        file.write(csvText);
    }
    session::Session session(path, QStringLiteral("E"));
    (void)session.Lock();
    session.ReadLabels();
    if (!session.OpenPrintFlags().done || !session.OpenLogbook(0, true).done) {
        state.SkipWithError("the logbook did not open");
        return;
    }
    for (auto _ : state) {
        session::PlannedImport planned;
        (void)session.PlanImport(path + "rows.csv", planned, window::ImportDialog::ListedLines);
        window::ImportDialog dialog(session, planned, nullptr);
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(ImportDialogFirstView)->Unit(benchmark::kMillisecond);

// The import's own work in the store, as DeleteEntryInStore is the delete's:
// the 400 positions read once and checked blank, the 400 entries (the full
// logbook's own) written; without the copy into BACKUP and the step of the
// history. The blank logbook is put back between runs, untimed.
void ImportInStore(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("import-store")) + QLatin1Char('/');
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(folder + "Vantorix.IMP");
    (void)entries.OpenEntryFile(folder + "Journal.DON");
    std::vector<std::pair<int, store::Entry>> placed;
    for (int p = 0; p < store::EntryCapacity; ++p)
        placed.emplace_back(p, entries.ReadEntry(p));
    const QByteArray blank(store::EntryFileSize, '\0');
    const int fd = ::open(QFile::encodeName(folder + "Journal.DON").constData(), O_WRONLY);
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(::pwrite(fd, blank.constData(), blank.size(), 0));
        state.ResumeTiming();
        store::FileBytes before;
        before.runs = {{0, store::EntryCapacity, true, {}, {}}};
        (void)entries.ReadBytes(before);
        const store::EntrySpan span = store::EntryStore::SpanOf(before.runs.front());
        bool blanks = true;
        for (const auto& position : placed)
            blanks = blanks && span.IsBlank(position.first);
        if (!blanks)
            state.SkipWithError("a position was not blank");
        benchmark::DoNotOptimize(entries.WriteEntries(placed));
    }
    ::close(fd);
}
BENCHMARK(ImportInStore)->Unit(benchmark::kMicrosecond);

// The import's pieces: the copy into BACKUP (/0), the store's write of 400 entries (/1).
void ImportPieces(benchmark::State& state)
{
    const QString folder = CopyOfLogbook(QStringLiteral("import-pieces")) + QLatin1Char('/');
    const store::LogbookFiles files{folder, QStringLiteral("Journal"), folder + "Journal.DON",
                                    folder + "Vantorix.IMP"};
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(files.flagFile);
    (void)entries.OpenEntryFile(files.entryFile);
    std::vector<std::pair<int, store::Entry>> placed;
    for (int p = 0; p < store::EntryCapacity; ++p)
        placed.emplace_back(p, entries.ReadEntry(p));
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(store::MakeBackupBeforeImport(files));
        else
            benchmark::DoNotOptimize(entries.WriteEntries(placed));
    }
}
BENCHMARK(ImportPieces)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Showing a camera photo the way Image1 does: decoded at the box size.
void ShowCameraPhotoInBox(benchmark::State& state)
{
    const QString path = CameraPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(QPixmap::fromImage(platform::LoadPicture(path, PhotoBoxSize)));
}
BENCHMARK(ShowCameraPhotoInBox)->Unit(benchmark::kMillisecond);

// The way to compare with: decode the whole picture, then scale it to the box.
void FullDecodeThenScale(benchmark::State& state)
{
    const QString path = CameraPhoto();
    for (auto _ : state) {
        const QImage full(path);
        benchmark::DoNotOptimize(QPixmap::fromImage(
            full.scaled(PhotoBoxSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
}
BENCHMARK(FullDecodeThenScale)->Unit(benchmark::kMillisecond);

// The process's peak resident memory (VmHWM), in kB.
long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// In a process of its own, so that nothing before counts in its peak: starts
// the window on a folder holding the photo, then shows the photo one way.
int MeasurePeak(const QString& way, const QString& photo)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("PHOTOS"));
    QFile::copy(photo, dir.filePath(QStringLiteral("PHOTOS/camera.jpg")));
    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    window::MainWindow window(dialogs, launcher, dir.path());
    if (!window.Start())
        return 1;
    const long bare = PeakKilobytes();
    if (way == QLatin1String("scaled")) {
        window.findChild<QLineEdit*>(QStringLiteral("Text10"))
            ->setText(QStringLiteral("camera.jpg"));
        emit window.findChild<photos::PictureBox*>(QStringLiteral("Image1"))->clicked();
    } else {
        const QImage full(dir.filePath(QStringLiteral("PHOTOS/camera.jpg")));
        const QImage scaled =
            full.scaled(PhotoBoxSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    std::printf("%-7s peak %6ld kB above the started window (%ld kB)\n", qPrintable(way),
                PeakKilobytes() - bare, bare);
    return 0;
}

int MeasureMemory(const QString& program)
{
    const QString photo = CameraPhoto();
    for (const char* way : {"scaled", "full"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        child.start(program, {QStringLiteral("--measure-peak=") + QLatin1String(way), photo});
        child.waitForFinished(-1);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The list of entries keeps its size in the settings file: a test one here.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 3 && args[1].startsWith(QLatin1String("--measure-peak=")))
        return MeasurePeak(args[1].mid(15), args[2]);
    if (args.contains(QLatin1String("--memory")))
        return MeasureMemory(QApplication::applicationFilePath());
    CameraPhoto(); // made before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
