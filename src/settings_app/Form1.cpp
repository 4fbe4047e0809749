/*
 * Runs the settings window: it loads the record into a working copy, lets the controls change that
 * copy and writes it back on a saving exit. The constructor only builds and connects; start() then
 * reads the file, fills the controls, shows the window and starts the clock and the listener.
 * Button presses step a field and rewrite its value box, after which a prompt may speak the new
 * value. Language, colours and check boxes are refreshed from the working copy, while the spoken
 * texts also draw on what sliders and port boxes show. The ways out meet in end(), which itself
 * saves nothing.
 */
#include "settings_app/Form1.h"

#include "settings_app/ClockTexts.h"
#include "settings_app/PageSummaries.h"
#include "settings_app/PromptPlayer.h"
#include "settings_app/VoiceListener.h"
#include "settings_app/XyCorrection.h"
#include "settings_app/XyPicture.h"

#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "settings/ProgramContract.h"
#include "settings/SettingsFile.h"
#include "text/RegionalFormat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

#include <cstdio>

namespace kelvaro {

namespace {

constexpr int ClockTickMs = 1000;

} // namespace

Form1::Form1(platform::Platform& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), services_(services),
      ending_(platform::endProgram)
{
    // The layout must exist before anything below, because widgets are found by object name among
    // the window's children.
    buildForm1Layout(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // No record has been read yet, so the caption is provisional; applyLanguage sets the right
    // one.
    setWindowTitle(settings::settingsWindowCaption(Language::English));
    // The callback reads the working copy at the moment of asking, so a language change reaches
    // later dialogs. It captures this window, which is why the destructor replaces it.
    services_.dialogs->setLanguage([this] { return working_.values().Language; });

    player_ = new PromptPlayer(
        *services_.wave, [this] { return working_.values().SoundOn; }, [this] { return soundDirectory(); },
        widget<QWidget>("Frame100"));
    player_->setObjectName(QStringLiteral("MMControl1"));
    timer_ = new QTimer(widget<QWidget>("Frame100"));
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(ClockTickMs);
    connect(timer_, &QTimer::timeout, this, &Form1::onTick);
    listener_ = new VoiceListener(services_, *widget<QLineEdit>("JText1"), *player_, *this, quitting_, this);

    // The lambda keeps a reference to the table row, so the rules must outlive the window's
    // connections.
    for (const auto& rule : editorRules())
        connect(widget<QPushButton>(rule.editor), &QPushButton::clicked, this,
                [this, &rule] { pressEditor(rule); });
    for (const auto& page : pages())
        connect(widget<QPushButton>(page.button), &QPushButton::clicked, this,
                [this, p = page.page] { onPageButton(p); });
    auto* tabs = widget<QTabBar>("TabStrip1");
    // Both signals are needed: a click on the tab that is already current changes nothing and so
    // emits only the first. A click on another tab runs onTab twice with the same index, which
    // sets the same state again.
    connect(tabs, &QTabBar::tabBarClicked, this, &Form1::onTab);
    connect(tabs, &QTabBar::currentChanged, this, &Form1::onTab);
    // The clicked signal is not emitted by setChecked, so refreshing the boxes from code does not
    // come back into onCheckBox.
    for (const auto& binding : checkBoxFields())
        connect(widget<QCheckBox>(binding.widget), &QCheckBox::clicked, this,
                [this, &binding](bool ticked) { onCheckBox(binding, ticked); });
    // Unlike clicked, valueChanged also fires when code sets the slider; settingSliders_ tells the
    // two apart.
    for (const auto& binding : sliderFields())
        connect(widget<QSlider>(binding.widget), &QSlider::valueChanged, this,
                [this, &binding](int value) { onSlider(binding, value); });
    connect(widget<QScrollBar>("HScroll1"), &QScrollBar::valueChanged, this, &Form1::onHScroll);
    connect(widget<QScrollBar>("VScroll1"), &QScrollBar::valueChanged, this, &Form1::onVScroll);
    connect(widget<QPushButton>("COMM_GMT"), &QPushButton::clicked, this, &Form1::onGmtPlus);
    connect(widget<QPushButton>("Command11"), &QPushButton::clicked, this, [this] { SayTime(true); });
    connect(widget<QPushButton>("Command12"), &QPushButton::clicked, this, &Form1::SayDate);
    connect(widget<QPushButton>("Command3"), &QPushButton::clicked, this, &Form1::onDefaults);
    connect(widget<QPushButton>("Command6"), &QPushButton::clicked, this, &Form1::EndAndSave);
}

Form1::~Form1()
{
    // The services are touched only while a platform still exists, since the window may be
    // destroyed after it.
    if (platform::hasPlatform()) {
        services_.windows->withdraw(this);
        services_.dialogs->setLanguage({});
    }
}

// Finds a control by the object name the layout gave it. The window's own name is handled apart
// because findChild searches only descendants. Callers use the result without a test, so names in
// the rule and binding tables must match the layout in both name and type.
template <typename T> T* Form1::widget(const char* name) const
{
    const QString objectName = QString::fromLatin1(name);
    T* found =
        objectName == u"Form1" ? qobject_cast<T*>(const_cast<Form1*>(this)) : findChild<T*>(objectName);
    Q_ASSERT_X(found, "Form1", name);
    return found;
}

// Brings the window from built to running. The order matters: the record comes before the controls
// that show it, the window is shown before its caption is announced, and the controls are filled
// before the opening prompts read them.
void Form1::start()
{
    gmtHour_ = 0;
    // Drive C stands when no installation is found, so loading, saving and the sound folder still
    // have a drive to name.
    drive_ = u'C';

    if (const auto found = settings::findInstallDrive(*services_.files))
        drive_ = *found;
    else
        services_.dialogs->message(QString::fromLatin1(InstallationMessageTitle), installationMessage(),
                                   platform::Dialogs::Icon::Error);

    settings::SettingsRecord record(settings::Reader::SettingsProgram);
    const bool fromFile = settings::loadSettingsRecord(*services_.files, drive_, record);
    recordRead_ = fromFile;
    // A port field without a valid value would leave the navigator without
    // its receiver: it gets its default, and STOP saves that.
    const QStringList repaired = fromFile ? record.repair() : QStringList();
    working_.load(record, fromFile);
    if (!repaired.isEmpty()) {
        QStringList fields;
        // The text is read back from the working copy, so the load above must come first; the line
        // then shows the value now in force, such as "ComPort = 1".
        for (const QString& field : repaired)
            fields << field + QStringLiteral(" = ") + working_.text(field);
        services_.dialogs->message(
            settings::settingsWindowCaption(language()),
            repairedRecordMessage(language(), settings::settingsFilePath(drive_), fields),
            platform::Dialogs::Icon::Info);
    }
    // The hour is held apart from the record: showGmt may bring it into range for display, but the
    // record's own text changes only on a press of GMT+.
    gmtHour_ = working_.values().GmtOffset;
    if (fromFile) {
        // Setting the sliders writes nothing: only the user's moves do.
        settingSliders_ = true;
        const auto& v = working_.values();
        widget<QSlider>("Slider5")->setValue(v.CrossSize);
        widget<QSlider>("Slider3")->setValue(v.SpeakInterval);
        widget<QSlider>("Slider4")->setValue(v.PlaceNameCount);
        widget<QSlider>("Slider2")->setValue(v.SpeechSpeed);
        settingSliders_ = false;
    }

    platform::pumpEvents();
    const QSize screen = services_.desktop->screenSize();
    move(0, 0);
    resize(screen.width(), screen.height() - WindowHeightLoss);
    widget<QWidget>("Frame100")->move(frame100Position(screen));
    // applyLanguage announces the caption only for a visible window, so showing comes before it.
    show();
    timer_->start();

    applyLanguage();
    refreshValueBoxes();
    refreshCheckBoxes();
    ShowPage(int(Page::General));

    // Setting the bars stores both corrections again and draws the picture.
    auto* h = widget<QScrollBar>("HScroll1");
    auto* v = widget<QScrollBar>("VScroll1");
    {
        // With signals blocked, both bars are in place before either handler runs; otherwise
        // moving the first would draw the picture with the second bar's old value. The direct
        // calls below also cover a bar that was already at its value, which would emit nothing.
        const QSignalBlocker blockH(h), blockV(v);
        h->setValue(hScrollOf(working_.values().XCorrection));
        v->setValue(vScrollOf(working_.values().YCorrection));
    }
    onHScroll(h->value());
    onVScroll(v->value());

    // The port boxes already show BaudRate, Parity and DataBits: they are
    // value boxes that show their field as it stands.
    refreshClock();
    showGmt();
    // The guard keeps this programmatic move from being written to the record as if the user had
    // made it.
    settingSliders_ = true;
    widget<QSlider>("Slider1")->setValue(working_.values().RoutePlaySpeed);
    settingSliders_ = false;

    // speechInputs reads sliders and port boxes as well as the record, so the prompts wait until
    // all of them are filled.
    player_->sayAll(startPrompts(speechInputs()));

    quitting_ = false;
    listener_->start();
}

Language Form1::language() const
{
    return languageOf(working_.values().Language);
}

QString Form1::soundDirectory() const
{
    return settings::soundDirectory(drive_, language());
}

// Gates the prompts after editor presses, page buttons and defaults. The time and date buttons and
// the opening prompts go to the player without asking here.
bool Form1::speaks() const
{
    return widget<QCheckBox>("Check1")->isChecked();
}

// Takes a snapshot of the stored values together with what the sliders and port boxes show at this
// moment, so it must be called after a change for the prompt to speak the new value.
SpeechInputs Form1::speechInputs() const
{
    SpeechInputs in;
    in.values = working_.values();
    in.crossSizeSlider = widget<QSlider>("Slider5")->value();
    in.intervalSlider = widget<QSlider>("Slider3")->value();
    in.placeCountSlider = widget<QSlider>("Slider4")->value();
    in.baudBox = widget<QLineEdit>("BText1")->text();
    in.parityBox = widget<QLineEdit>("Ptext1")->text();
    in.dataBitsBox = widget<QLineEdit>("Ntext1")->text();
    in.comPortBox = widget<QLineEdit>("CText1")->text();
    return in;
}

void Form1::stepEditor(const EditorRule& rule)
{
    auto* box = widget<QLineEdit>(rule.box);
    const QString field = QString::fromLatin1(rule.field);
    // Port editors step from the text in the box, the others from the stored field. A port box
    // that is out of date would therefore make the next press start from the wrong value.
    const QString current = rule.kind == EditorKind::BoxText ? box->text() : working_.text(field);
    const QString next = nextValue(rule, current);
    working_.setText(field, next);
    // language() is asked after the new value is stored, so a press on the language editor already
    // words its own box in the new language. The other boxes still need the refresh below.
    box->setText(boxText(rule, next, language()));
    if (field == u"Language") {
        applyLanguage();
        refreshValueBoxes();
    } else if (field == u"ScreenColour") {
        applyScreenColour();
    }
}

void Form1::stepEditor(const EditorRule& rule, bool withSpeech)
{
    if (withSpeech)
        pressEditor(rule);
    else
        stepEditor(rule);
}

// Works from the stored parity rather than the box text and updates both, keeping the box ready
// for the next editor press.
void Form1::flipParity()
{
    const QString parity = flippedParity(working_.values().Parity);
    working_.setText(QStringLiteral("Parity"), parity);
    widget<QLineEdit>("Ptext1")->setText(parity);
}

void Form1::repeatPrompt()
{
    SayPrompt(player_->currentPrompt());
}

// The step comes first so that the prompt names the new value. A rule without a prompt is stepped
// in silence.
void Form1::pressEditor(const EditorRule& rule)
{
    stepEditor(rule);
    if (rule.prompt && speaks())
        speak(*rule.prompt);
}

void Form1::applyLanguage()
{
    const Language lang = language();
    for (const auto& text : languageTexts()) {
        QWidget* target = widget<QWidget>(text.widget);
        const QString caption = pick(lang, text.dutch, text.english);
        // Only buttons and labels take a caption here; a target of another type is left as it is.
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->setText(caption);
        else if (auto* label = qobject_cast<QLabel*>(target))
            label->setText(caption);
    }
    const QStringList tabs = tabTexts(lang);
    auto* strip = widget<QTabBar>("TabStrip1");
    for (int i = 0; i < tabs.size(); ++i)
        strip->setTabText(i, tabs[i]);
    setWindowTitle(settings::settingsWindowCaption(lang));
    // While the window is hidden there is nothing to announce. Once it is visible, a language
    // change must be announced again, because other processes look the window up by its exact
    // caption.
    if (isVisible())
        services_.windows->announce(this, windowTitle());
}

void Form1::refreshValueBoxes()
{
    for (const auto& rule : editorRules())
        widget<QLineEdit>(rule.box)->setText(
            boxText(rule, working_.text(QString::fromLatin1(rule.field)), language()));
    applyScreenColour();
}

void Form1::refreshCheckBoxes()
{
    // A box whose state changes writes its flag as a click would, so a
    // flag that held anything but 0 or 1 becomes one of them.
    for (const auto& binding : checkBoxFields()) {
        auto* box = widget<QCheckBox>(binding.widget);
        const bool ticked = isTicked(working_.text(QString::fromLatin1(binding.field)));
        // A box already in the right state leaves its flag alone, even one that holds something
        // other than 0 or 1. The flag is written by hand because setChecked does not trigger
        // onCheckBox.
        if (box->isChecked() != ticked) {
            box->setChecked(ticked);
            working_.setFlag(QString::fromLatin1(binding.field), ticked);
        }
    }
}

void Form1::applyScreenColour()
{
    const QString& colour = working_.values().ScreenColour;
    // Any other code leaves the colours as they are instead of falling back to one of the two
    // sets.
    if (colour != u"0" && colour != u"1")
        return;
    const bool white = colour == u"1";
    for (const char* box : greenValueBoxes())
        setTextColour(widget<QWidget>(box), white ? White : ValueGreen);
    for (const char* box : cyanValueBoxes())
        setTextColour(widget<QWidget>(box), white ? White : ClockCyan);
    setTextColour(widget<QWidget>(YellowValueBox), white ? White : AutoCloseYellow);
}

// All page frames share one place, and only the one whose number matches is visible; a number that
// matches none hides them all.
void Form1::ShowPage(int page)
{
    for (const auto& info : pages()) {
        auto* frame = widget<QWidget>(info.frame);
        frame->move(PageLeft, PageTop);
        frame->setVisible(int(info.page) == page);
    }
    if (page == int(Page::Map)) {
        // The first two map products place the information; the others
        // have the cross size in its place, over it.
        const QString& source = working_.values().MapSource;
        const bool place = source == u"1" || source == u"2";
        for (const char* name : {"Label11", "Command7", "plekje"})
            widget<QWidget>(name)->setVisible(place);
        auto* crossSize = widget<QWidget>("Frame32");
        crossSize->setVisible(!place);
        crossSize->raise();
    }
}

void Form1::onPageButton(Page page)
{
    const PageInfo& info = pageInfo(page);
    dialogueStep_ = info.dialogueStep;
    // Tab numbers in the table count from 1 and QTabBar's from 0. Changing the index runs onTab,
    // but choosing the tab that is already current does not, so ShowPage is still called below.
    widget<QTabBar>("TabStrip1")->setCurrentIndex(info.tab - 1);
    ShowPage(int(page));
    if (speaks())
        sayPageSummary(page);
}

void Form1::onTab(int index)
{
    // Qt reports -1 for a click beside the tabs or when no tab is current; without this test it
    // would index outside the page table.
    if (index < 0 || index >= int(pages().size()))
        return;
    const PageInfo& info = pages()[std::size_t(index)];
    dialogueStep_ = info.dialogueStep;
    ShowPage(int(info.page));
}

void Form1::onCheckBox(const FieldBinding& binding, bool ticked)
{
    working_.setFlag(QString::fromLatin1(binding.field), ticked);
    // Reading every box again from the working copy also moves any other box bound to the same
    // field.
    refreshCheckBoxes();
    const EditorRule* sound = findEditorRule(QStringLiteral("Soundcom"));
    widget<QLineEdit>(sound->box)->setText(boxText(*sound, working_.values().SoundOn, language()));
}

void Form1::onSlider(const FieldBinding& binding, int value)
{
    if (!settingSliders_)
        working_.setNumber(QString::fromLatin1(binding.field), value);
}

// Also called directly by start(). The stored number is the bar's position converted by
// xCorrectionOf, and the read-out uses the same conversion, so the two agree.
void Form1::onHScroll(int value)
{
    const int x = xCorrectionOf(value);
    working_.setNumber(QStringLiteral("XCorrection"), x);
    drawCorrection();
}

void Form1::onVScroll(int value)
{
    const int y = yCorrectionOf(value);
    working_.setNumber(QStringLiteral("YCorrection"), y);
    drawCorrection();
}

void Form1::drawCorrection()
{
    // Both bars are read whichever one moved, since the picture and the two read-outs are drawn
    // together.
    const int h = widget<QScrollBar>("HScroll1")->value(), v = widget<QScrollBar>("VScroll1")->value();
    widget<XyPicture>("Picture1")->plot(correctionPicture(h, v));
    widget<QLabel>("Xwaarde")->setText(correctionText(xCorrectionOf(h)));
    widget<QLabel>("Ywaarde")->setText(correctionText(yCorrectionOf(v)));
}

void Form1::showGmt()
{
    gmtHour_ = shownGmtHour(gmtHour_);
    widget<QLineEdit>("GMText")->setText(gmtText(gmtHour_));
}

void Form1::onGmtPlus()
{
    // The step starts from the shown hour, not the record's text, so a stored hour outside 0 to 23
    // continues from 0 and becomes 1. After 23 comes 0.
    gmtHour_ = nextGmtHour(gmtHour_);
    showGmt();
    working_.setNumber(QStringLiteral("GmtOffset"), gmtHour_);
}

void Form1::onDefaults()
{
    working_.applyDefaults();
    // The port boxes are rewritten with the new defaults because their editors step from the box
    // text and the spoken summary reads them too.
    for (const char* editor : {"Rate1", "Par1", "Bit1", "Command5"}) {
        const EditorRule* rule = findEditorRule(QString::fromLatin1(editor));
        widget<QLineEdit>(rule->box)->setText(
            boxText(*rule, working_.text(QString::fromLatin1(rule->field)), language()));
    }
    if (speaks())
        sayPageSummary(Page::Ports);
}

void Form1::refreshClock()
{
    // The clock is read once so that time and date belong to the same instant; two reads around
    // midnight could pair the old time with the new date.
    const QDateTime now = services_.clock->now();
    widget<QLineEdit>("Klokje")->setText(clockTimeText(text::timeText(now.time())));
    widget<QLineEdit>("Dagje")->setText(clockDateText(text::shortDate(now.date())));
}

void Form1::onTick()
{
    refreshClock();
    // Only the white setting is applied again on each tick; other colours stay as
    // applyScreenColour left them.
    if (working_.values().ScreenColour == u"1")
        for (const char* box : {"Klokje", "Dagje"})
            setTextColour(widget<QWidget>(box), White);
}

void Form1::SayPrompt(const QString& name)
{
    player_->say(name);
}

void Form1::speak(SettingPrompt prompt)
{
    player_->sayAll(settingPrompt(prompt, speechInputs()));
}

void Form1::SAY_EXWIN()
{
    speak(SettingPrompt::AutoCloseWindows);
}

void Form1::sayPageSummary(Page page)
{
    player_->sayAll(pageSummary(page, speechInputs()));
}

void Form1::SayTime(bool closingWord)
{
    player_->sayAll(sayTimePrompts(text::timeText(services_.clock->now().time()), closingWord));
}

void Form1::SayDate()
{
    player_->sayAll(sayDatePrompts(text::shortDate(services_.clock->now().date())));
}

bool Form1::saveRecord(QString* error)
{
    auto& files = *services_.files;
    // Without an installation the Windows folder of drive C may be missing;
    // the record is kept there all the same.
    const QString folder = QString(drive_) + QStringLiteral(":\\WINDOWS");
    if (!files.isDirectory(folder))
        if (const auto host = files.toHost(folder))
            QDir().mkpath(*host);
    return settings::saveSettingsRecord(files, drive_, working_.record(), error);
}

// Saves and ends, but stays open when the save fails, so the user's changes remain in the working
// copy for another try.
void Form1::EndAndSave()
{
    // Set before the events are pumped, so handlers that run during the pump already find the
    // program quitting. A failed save takes it back.
    quitting_ = true;
    platform::pumpEvents();
    QString error;
    if (!saveRecord(&error)) {
        quitting_ = false;
        // Without a record the installation message has spoken Dutch.
        const Language boxLanguage = recordRead_ ? language() : Language::Dutch;
        services_.dialogs->message(
            settings::settingsWindowCaption(boxLanguage),
            {pick(boxLanguage, "WAARSCHUWING", "WARNING!"), QString(),
             pick(boxLanguage, "De instellingen zijn niet opgeslagen:", "The settings have not been saved:"),
             error},
            platform::Dialogs::Icon::Error);
        return;
    }
    end();
}

// Differs from EndAndSave in never waiting for the user: a failed save is reported on stderr and
// the program ends regardless.
void Form1::endAskedBySystem()
{
    quitting_ = true;
    platform::pumpEvents();
    QString error;
    if (!saveRecord(&error))
        std::fprintf(stderr, "kelvaro: the settings have not been saved: %s\n", qPrintable(error));
    end();
}

void Form1::end()
{
    quitting_ = true;
    // Set before ending_ runs, so that a close event arriving during the shutdown is accepted
    // without the question.
    ended_ = true;
    timer_->stop();
    services_.windows->withdraw(this);
    ending_(0);
}

// A confirmed close ends without saving, so changes made since the load are dropped; only the two
// saving exits write the file. A refusal ignores the event and leaves the window open.
void Form1::closeEvent(QCloseEvent* event)
{
    if (ended_) {
        event->accept();
        return;
    }
    if (!services_.dialogs->askYesNo(windowTitle(), closeQuestion(language()))) {
        event->ignore();
        return;
    }
    end();
    event->accept();
}

QJsonObject Form1::automationVars() const
{
    QJsonObject vars{
        {QStringLiteral("DialogueStep"), dialogueStep_},
        {QStringLiteral("Quitting"), quitting_},
        {QStringLiteral("InstallDrive"), QString(drive_)},
        {QStringLiteral("Record"), QString::fromLatin1(working_.record().bytes())},
    };
    const auto& values = working_.values();
    for (const auto& field : settings::fieldTable()) {
        const QString name = QString::fromLatin1(field.name);
        if (const auto* text = std::get_if<QString settings::SettingsValues::*>(&field.value))
            vars.insert(name, values.*(*text));
        else
            vars.insert(name, values.*std::get<int settings::SettingsValues::*>(field.value));
    }
    // Inserting under an existing key replaces the value from the loop, so the reported offset is
    // the hour on display: a record holding 25 is reported as 0.
    vars.insert(QStringLiteral("GmtOffset"), gmtHour_);
    return vars;
}

} // namespace kelvaro
