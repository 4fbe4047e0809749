/*
 * Offers three outside map programs on a panel, runs one at a time and shows how the run goes. A
 * click passes through choose, which asks for an input file where one is needed and builds the
 * arguments, to start, which launches the program in the one shared QProcess. Output comes back
 * through progressed, and ended closes the run with a message and, on success, hands the folder to
 * folderMade_. running_, madeFolder_ and lastLine_ carry the run's state between these steps. The
 * buttons have no captions until showOver is called.
 */
#include "navigator/shell/window/FirstMaps.h"

#include "platform/Platform.h"
#include "text/Wording.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <array>
#include <cstring>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

struct Words {
    const char* key;
    text::Wording wording;
};

// words() looks texts up by key; its callers fill in %1 and %2. The array size must equal the
// number of rows: a missing row would leave a null key, which strcmp cannot take.
const std::array<Words, 13> Texts{{
    {"intro",
     {u"Er zijn nog geen kaarten.\nMaak of installeer ze hier, of laad een eigen kaart (een bitmap met "
      u"zijn hoekbestand) met LAAD."_s,
      u"There are no maps yet.\nMake or install them here, or load a map of your own (a bitmap with its "
      u"corner file) with LOAD."_s}},
    {"street",
     {u"Straatkaarten van een OpenStreetMap-uittreksel..."_s,
      u"Street maps from an OpenStreetMap extract..."_s}},
    {"import", {u"Een kaart met georeferentie importeren..."_s, u"Import a georeferenced map..."_s}},
    {"demo", {u"De demokaarten installeren"_s, u"Install the demo maps"_s}},
    {"later", {u"Later"_s, u"Later"_s}},
    {"missing", {u" (niet geinstalleerd)"_s, u" (not installed)"_s}},
    {"extractTitle", {u"OpenStreetMap-uittreksel kiezen"_s, u"Choose an OpenStreetMap extract"_s}},
    {"importTitle", {u"Kaart met georeferentie kiezen"_s, u"Choose a georeferenced map"_s}},
    {"working", {u"Bezig: %1"_s, u"Working: %1"_s}},
    {"done",
     {u"Klaar: de kaarten staan in %1.\nKies LAAD om er een te openen."_s,
      u"Done: the maps are in %1.\nChoose LOAD to open one."_s}},
    {"failed", {u"Niet gelukt (%1): %2"_s, u"Did not work (%1): %2"_s}},
    {"hint",
     {u"Een uittreksel (.osm.pbf) van een land of streek is gratis te downloaden bij de "
      u"uitgevers van OpenStreetMap-uittreksels."_s,
      u"An extract (.osm.pbf) of a country or region can be downloaded free from the publishers of "
      u"OpenStreetMap extracts."_s}},
    {"busy", {u"Er loopt al een kaartprogramma."_s, u"A map tool is running already."_s}},
}};

const QString ExtractFilter = u"OpenStreetMap extracts (*.osm.pbf;*.osm;*.osm.gz;*.osm.bz2)|"
                              u"*.osm.pbf;*.osm;*.osm.gz;*.osm.bz2|All Files (*.*)|*.*"_s;
const QString ImportFilter = u"Georeferenced maps (*.tif;*.tiff;*.map;*.gpkg;*.jpg;*.png)|"
                             u"*.tif;*.tiff;*.map;*.gpkg;*.jpg;*.png|All Files (*.*)|*.*"_s;

// The folders start at the colon, so the drive letter goes in front: C gives
// C:\KAARTEN\OSM\STRAAT.
struct ToolRow {
    const char* program;
    const char* folder; // below the install drive, where its maps go
};
const ToolRow StreetMapsTool{"trakon-mapsheets", ":\\KAARTEN\\OSM\\STRAAT"};
const ToolRow ImportTool{"trakon-mapimport", ":\\KAARTEN\\IMPORT"};
const ToolRow DemoTool{"trakon-install", ":\\KAARTEN"};

} // namespace

QString mapToolPath(const QString& name)
{
    // Given a folder list, findExecutable searches only there; without one it searches PATH.
    const QString beside = QStandardPaths::findExecutable(name, {QCoreApplication::applicationDirPath()});
    return beside.isEmpty() ? QStandardPaths::findExecutable(name) : beside;
}

FirstMaps::FirstMaps(platform::Platform& services, QChar installDrive, std::function<QString()> language,
                     std::function<void(const QString&)> folderMade, QWidget* parent)
    : QFrame(parent), services_(services), drive_(installDrive), language_(std::move(language)),
      folderMade_(std::move(folderMade))
{
    setObjectName(u"FirstMaps"_s);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName(u"FirstMapsText"_s);
    text_->setWordWrap(true);
    column->addWidget(text_);
    // Buttons land in the column in the order of these calls; captions wait for showOver, as they
    // depend on the language and the tools found.
    const auto button = [&](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        column->addWidget(b);
        return b;
    };
    streetMaps_ = button("FirstMapsStreet");
    import_ = button("FirstMapsImport");
    demo_ = button("FirstMapsDemo");
    progress_ = new QProgressBar(this);
    progress_->setObjectName(u"FirstMapsProgress"_s);
    progress_->hide();
    column->addWidget(progress_);
    outcome_ = new QLabel(this);
    outcome_->setObjectName(u"FirstMapsOutcome"_s);
    outcome_->setWordWrap(true);
    column->addWidget(outcome_);
    close_ = button("FirstMapsLater");
    connect(streetMaps_, &QPushButton::clicked, this, [this] { choose(Tool::StreetMaps); });
    connect(import_, &QPushButton::clicked, this, [this] { choose(Tool::Import); });
    connect(demo_, &QPushButton::clicked, this, [this] { choose(Tool::Demo); });
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    // Error output joins the normal output, so a tool's last complaint can reach lastLine_ and the
    // failure message.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    connect(&process_, &QProcess::readyRead, this, &FirstMaps::progressed);
    connect(&process_, &QProcess::finished, this, &FirstMaps::ended);
    // A program that cannot be started never emits finished, so ended is called by hand. Other
    // errors are left out: after a crash finished still comes, and ended would run twice.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(-1, QProcess::CrashExit);
    });
}

QString FirstMaps::words(const char* key) const
{
    // The language is asked at each match, so a text follows the setting of that moment; an
    // unknown key gives an empty string.
    for (const Words& w : Texts)
        if (std::strcmp(w.key, key) == 0)
            return w.wording.in(language_());
    return {};
}

void FirstMaps::showOver(QSize parentInside)
{
    // Texts come first because the height measured below depends on how they wrap.
    text_->setText(words("intro") + u"\n\n"_s + words("hint"));
    const auto offer = [this](QPushButton* b, const char* key, const char* program) {
        const bool there = !mapToolPath(QLatin1String(program)).isEmpty();
        b->setText(words(key) + (there ? QString() : words("missing")));
        b->setEnabled(there);
    };
    offer(streetMaps_, "street", StreetMapsTool.program);
    offer(import_, "import", ImportTool.program);
    offer(demo_, "demo", DemoTool.program);
    close_->setText(words("later"));
    // A parent 800 wide gives 460; one 400 wide gives 380, which leaves 10 at each side.
    const int width = std::min(parentInside.width() - 20, 460);
    const int wanted = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    // The wrapped lines ask a little more than the layout reckons.
    const QSize size(width, std::min(parentInside.height() - 20, wanted + 24));
    setGeometry(
        QRect(QPoint((parentInside.width() - size.width()) / 2, (parentInside.height() - size.height()) / 2),
              size));
    show();
    raise();
}

void FirstMaps::choose(Tool tool)
{
    // One QProcess serves all the tools, so a second choice is refused while it is starting or
    // running.
    if (process_.state() != QProcess::NotRunning) {
        outcome_->setText(words("busy"));
        return;
    }
    platform::Dialogs& dialogs = *services_.dialogs;
    const platform::DosFileSystem& files = *services_.files;
    const QString home = files.toDos(QDir::homePath());
    switch (tool) {
    case Tool::StreetMaps: {
        const auto extract = dialogs.openFile(words("extractTitle"), ExtractFilter, home);
        if (!extract || extract->isEmpty())
            return;
        // A choice without a host path is passed on as chosen. The folder serves the closing
        // message and folderMade_; it is not among the tool's arguments.
        start(tool, {files.toHost(*extract).value_or(*extract), u"--prefix"_s, files.prefix()},
              QString(drive_) + QLatin1String(StreetMapsTool.folder));
        return;
    }
    case Tool::Import: {
        const auto source = dialogs.openFile(words("importTitle"), ImportFilter, home);
        if (!source || source->isEmpty())
            return;
        const QString folder = QString(drive_) + QLatin1String(ImportTool.folder);
        // This tool is told where to write, in host form; the DOS form is kept for the message and
        // folderMade_.
        const QString hostFolder = files.toHost(folder).value_or(QString());
        QDir().mkpath(hostFolder);
        start(tool, {files.toHost(*source).value_or(*source), u"--out"_s, hostFolder}, folder);
        return;
    }
    case Tool::Demo:
        start(tool, {files.prefix(), u"--demo"_s, u"--drive"_s, QString(drive_)},
              QString(drive_) + QLatin1String(DemoTool.folder));
        return;
    }
}

void FirstMaps::start(Tool tool, const QStringList& arguments, const QString& folder)
{
    const ToolRow& row = tool == Tool::StreetMaps ? StreetMapsTool
                         : tool == Tool::Import   ? ImportTool
                                                  : DemoTool;
    // Set before the process starts, because a failed start leads to ended, which uses them.
    // Clearing lastLine_ keeps an earlier run's output out of this run's failure message.
    running_ = QLatin1String(row.program);
    madeFolder_ = folder;
    lastLine_.clear();
    // Busy until the tool tells how far it is.
    progress_->setRange(0, 0);
    progress_->show();
    outcome_->setText(words("working").arg(running_));
    process_.start(mapToolPath(running_), arguments);
}

void FirstMaps::progressed()
{
    static const QRegularExpression sheets(u"(\\d+)/(\\d+) sheets"_s);
    const QString out = QString::fromLocal8Bit(process_.readAll());
    // Carriage returns also end a line, so progress that a tool rewrites in place yields separate
    // lines.
    for (const QString& line : out.split(QRegularExpression(u"[\\r\\n]"_s), Qt::SkipEmptyParts)) {
        lastLine_ = line.trimmed();
        const auto m = sheets.match(line);
        if (m.hasMatch()) {
            // "12/40 sheets" gives range 0 to 40 and value 12. The range goes first, since
            // setValue ignores a value outside it.
            progress_->setRange(0, m.captured(2).toInt());
            progress_->setValue(m.captured(1).toInt());
        }
    }
    if (!lastLine_.isEmpty())
        outcome_->setText(words("working").arg(running_) + u"\n"_s + lastLine_);
}

void FirstMaps::ended(int exitCode, QProcess::ExitStatus status)
{
    // Takes in the remaining output while running_ still holds the name that progressed shows, so
    // lastLine_ is up to date for a failure.
    progressed();
    progress_->hide();
    const QString tool = std::exchange(running_, QString());
    if (status == QProcess::NormalExit && exitCode == 0) {
        outcome_->setText(words("done").arg(madeFolder_));
        folderMade_(madeFolder_);
        return;
    }
    // The two-argument arg fills both places at once, so a %1 within the tool's output stays as it
    // is. With no output, such as after a failed start, QProcess's own error text is shown.
    outcome_->setText(words("failed").arg(tool, lastLine_.isEmpty() ? process_.errorString() : lastLine_));
}

} // namespace shell
