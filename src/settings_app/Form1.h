#pragma once
// Form1, the settings window: shows the working settings in its value boxes,
// check boxes, sliders and the XY picture, and forwards every press to the
// editors' rules, the spoken feedback and the clock. The record is written
// once, when the program ends through STOP or a close asked by the system;
// a close through the close box that the user confirms writes nothing.

#include "settings_app/EditorRules.h"
#include "settings_app/Form1Layout.h"
#include "settings_app/Pages.h"
#include "settings_app/SettingPrompts.h"
#include "settings_app/VoiceCommands.h"
#include "settings_app/WorkingSettings.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>

class QTimer;

namespace platform {
struct Platform;
}

namespace kelvaro {

class PromptPlayer;
class VoiceListener;

class Form1 : public QWidget, private VoiceTarget {
    Q_OBJECT
public:
    // How the program ends, with its exit code. The program's own ending
    // (platform::endProgram) unless a test puts another in its place.
    using Ending = std::function<void(int)>;

    // services: the platform the window works through, for its whole life.
    explicit Form1(platform::Platform& services, QWidget* parent = nullptr);
    ~Form1() override;

    void setEnding(Ending ending) { ending_ = std::move(ending); }

    // The start-up sequence: installation check, the record, the window
    // shown on top without taking the focus, the values, page General, the
    // clock and the start prompts, then the voice commands' start step.
    void start();

    // Shows page 1..5 (General, Ports, Map, Sound, Misc) and hides the
    // others; page Map shows the place or the cross size by MapSource.
    void ShowPage(int page);
    // STOP: saves the record and ends. When the record cannot be written
    // the user is told and the window stays open.
    void EndAndSave();
    // A close asked by the system: saves and ends, also when saving fails.
    void endAskedBySystem();

    // One press of an editor without its speech (also used by the voice
    // dialogue).
    void stepEditor(const EditorRule& rule);

    // Spoken feedback (silent while SoundOn is "0").
    void SayPrompt(const QString& name);
    void speak(SettingPrompt prompt) override;
    void SAY_EXWIN();
    void sayPageSummary(Page page) override;
    void SayTime(bool closingWord);
    void SayDate();

    int dialogueStep() const override { return dialogueStep_; }
    bool quitting() const { return quitting_; }
    QChar installDrive() const { return drive_; }
    const WorkingSettings& working() const { return working_; }
    int gmtHour() const { return gmtHour_; }
    PromptPlayer& promptPlayer() { return *player_; }
    VoiceListener& voiceListener() { return *listener_; }
    // The named state the automation port reports.
    QJsonObject automationVars() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    template <typename T> T* widget(const char* name) const;

    // What the voice commands do with the window.
    void setDialogueStep(int step) override { dialogueStep_ = step; }
    void say(const QString& prompt) override { SayPrompt(prompt); }
    void repeatPrompt() override;
    void sayTime() override { SayTime(false); }
    void sayDate() override { SayDate(); }
    void showPage(Page page) override { ShowPage(int(page)); }
    void stepEditor(const EditorRule& rule, bool withSpeech) override;
    void flipParity() override;
    void endAndSave() override { EndAndSave(); }

    Language language() const;
    QString soundDirectory() const;
    bool speaks() const;
    SpeechInputs speechInputs() const;

    void pressEditor(const EditorRule& rule);
    void applyLanguage();
    void refreshValueBoxes();
    void refreshCheckBoxes();
    void applyScreenColour();
    void onPageButton(Page page);
    void onTab(int index);
    void onCheckBox(const FieldBinding& binding, bool ticked);
    void onSlider(const FieldBinding& binding, int value);
    void onHScroll(int value);
    void onVScroll(int value);
    void drawCorrection();
    void onGmtPlus();
    void showGmt();
    void onDefaults();
    void refreshClock();
    void onTick();
    bool saveRecord(QString* error);
    void end();

    platform::Platform& services_;
    WorkingSettings working_;
    QChar drive_ = u'C';
    bool recordRead_ = false; // a record file was read at start
    int dialogueStep_ = 0;
    bool quitting_ = false;
    int gmtHour_ = 0;
    bool settingSliders_ = false;
    bool ended_ = false;
    PromptPlayer* player_ = nullptr;
    VoiceListener* listener_ = nullptr;
    QTimer* timer_ = nullptr;
    Ending ending_;
};

} // namespace kelvaro
