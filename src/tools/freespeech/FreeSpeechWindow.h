#pragma once
// The dictation program's window: its caption tells the state (the settings
// program looks for it), and it shows the mode, the microphone, the last
// phrase heard with the recogniser's confidence, the rejection threshold,
// and a text box with a button that types a phrase as if it was heard.
// It only shows and forwards.

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace freespeech {

class FreeSpeechWindow : public QWidget {
    Q_OBJECT
public:
    explicit FreeSpeechWindow(double threshold, QWidget* parent = nullptr);

    void showState(const QString& caption, const QString& stateText);
    void showHeard(const QString& heard, const QString& confidence);
    void showNote(const QString& note);

signals:
    void phraseEntered(const QString& phrase);
    void microphoneClicked();
    void dictationClicked();
    void thresholdChanged(double threshold);

private:
    QLabel* state_;
    QLabel* heard_;
    QLabel* confidence_;
    QLabel* note_;
    QLineEdit* phrase_;
    QDoubleSpinBox* threshold_;
};

} // namespace freespeech
