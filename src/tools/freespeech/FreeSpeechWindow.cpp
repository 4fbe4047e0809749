/*
 * Builds the form and passes user actions on as signals; it keeps no dictation state of its own
 * beyond what the widgets display. Buttons, spin box and text box lead outward through signals,
 * and the show methods lead back by replacing label texts. A click on a mode or microphone button
 * therefore changes nothing visible until the receiver calls showState().
 */
#include "tools/freespeech/FreeSpeechWindow.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace freespeech {

namespace {

// The object name lets the label be found with findChild() or a style sheet. The text can be
// selected with the mouse for copying.
QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

FreeSpeechWindow::FreeSpeechWindow(double threshold, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FreeSpeech"));
    auto* form = new QFormLayout(this);
    state_ = valueLabel("State", this);
    heard_ = valueLabel("Heard", this);
    confidence_ = valueLabel("Confidence", this);
    note_ = valueLabel("Note", this);
    note_->setWordWrap(true);
    form->addRow(QStringLiteral("Toestand:"), state_);
    form->addRow(QStringLiteral("Gehoord:"), heard_);
    form->addRow(QStringLiteral("Zekerheid:"), confidence_);

    threshold_ = new QDoubleSpinBox(this);
    threshold_->setObjectName(QStringLiteral("Threshold"));
    // Wide enough for every useful threshold: a command rarely scores below
    // -100, a word that is no command rarely above 0.
    threshold_->setRange(-200.0, 100.0);
    threshold_->setSingleStep(1.0);
    threshold_->setDecimals(1);
    // Range and decimals have to be set before the value: a spin box starts with the range 0 to
    // 99.99 and would turn -50 into 0. The value is rounded to one decimal, so -12.34 shows as
    // -12.3. thresholdChanged is connected only afterwards, so this initial value emits nothing.
    threshold_->setValue(threshold);
    threshold_->setToolTip(
        QStringLiteral("Lager: meer woorden aangenomen, ook woorden die geen opdracht zijn"));
    form->addRow(QStringLiteral("Drempel:"), threshold_);
    connect(threshold_, &QDoubleSpinBox::valueChanged, this, &FreeSpeechWindow::thresholdChanged);

    auto* buttons = new QHBoxLayout;
    auto* microphone = new QPushButton(QStringLiteral("Microfoon aan/uit (Ctrl+Shift+O)"), this);
    microphone->setObjectName(QStringLiteral("Microphone"));
    auto* dictation = new QPushButton(QStringLiteral("Dicteren (Ctrl+Shift+D)"), this);
    dictation->setObjectName(QStringLiteral("Dictation"));
    buttons->addWidget(microphone);
    buttons->addWidget(dictation);
    form->addRow(buttons);
    // Signal to signal: the click is passed on without a slot here, and its checked argument is
    // dropped.
    connect(microphone, &QPushButton::clicked, this, &FreeSpeechWindow::microphoneClicked);
    connect(dictation, &QPushButton::clicked, this, &FreeSpeechWindow::dictationClicked);

    auto* typed = new QHBoxLayout;
    phrase_ = new QLineEdit(this);
    phrase_->setObjectName(QStringLiteral("Phrase"));
    phrase_->setPlaceholderText(QStringLiteral("een opdracht, bijvoorbeeld algemeen"));
    auto* say = new QPushButton(QStringLiteral("Zeg het"), this);
    say->setObjectName(QStringLiteral("Say"));
    typed->addWidget(phrase_);
    typed->addWidget(say);
    form->addRow(QStringLiteral("Getypt:"), typed);
    form->addRow(note_);
    // Shared by the button and the Enter key, so both treat input alike. Blank input is ignored
    // and left in the box.
    const auto enter = [this] {
        const QString phrase = phrase_->text().trimmed();
        if (phrase.isEmpty())
            return;
        // The text was copied into phrase first, so the box can be emptied for the next entry
        // before the receivers run.
        phrase_->clear();
        emit phraseEntered(phrase);
    };
    connect(say, &QPushButton::clicked, this, enter);
    connect(phrase_, &QLineEdit::returnPressed, this, enter);
}

void FreeSpeechWindow::showState(const QString& caption, const QString& stateText)
{
    setWindowTitle(caption);
    state_->setText(stateText);
}

void FreeSpeechWindow::showHeard(const QString& heard, const QString& confidence)
{
    heard_->setText(heard);
    confidence_->setText(confidence);
}

void FreeSpeechWindow::showNote(const QString& note)
{
    note_->setText(note);
}

} // namespace freespeech
