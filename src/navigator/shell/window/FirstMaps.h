#pragma once
// The way to maps on a start without any: a panel over the map picture that
// says how to get maps and offers what the map tools do, each run from here
// with its progress shown:
//   street maps from an OpenStreetMap extract the user picks (trakon-mapsheets,
//     into C:\KAARTEN\OSM, its street sheets in STRAAT),
//   a georeferenced map imported (trakon-mapimport, into C:\KAARTEN\IMPORT),
//   the demo maps installed (trakon-install --demo, into C:\KAARTEN).
// A tool is looked for beside the navigator, then on the search path; one
// that is not installed is offered as such. The panel goes when a map is
// loaded, or when the user closes it.

#include <QFrame>
#include <QProcess>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {
struct Platform;
}

namespace shell {

class FirstMaps : public QFrame {
    Q_OBJECT
public:
    // language: the Language setting now; folderMade: a tool has made maps in
    // this DOS folder (LAAD opens there next).
    FirstMaps(platform::Platform& services, QChar installDrive, std::function<QString()> language,
              std::function<void(const QString& folder)> folderMade, QWidget* parent);

    // The texts of the language, the buttons of the tools there are; placed
    // in the middle of the parent.
    void showOver(QSize parentInside);

    // What runs now: the tool's name, empty when none.
    const QString& running() const { return running_; }

private:
    enum class Tool { StreetMaps, Import, Demo };
    void choose(Tool tool);
    void start(Tool tool, const QStringList& arguments, const QString& folder);
    void progressed();
    void ended(int exitCode, QProcess::ExitStatus status);
    QString words(const char* key) const;

    platform::Platform& services_;
    QChar drive_;
    std::function<QString()> language_;
    std::function<void(const QString&)> folderMade_;
    QLabel* text_;
    QPushButton *streetMaps_, *import_, *demo_, *close_;
    QProgressBar* progress_;
    QLabel* outcome_;
    QProcess process_;
    QString running_, madeFolder_, lastLine_;
};

// Where a map tool is: beside the running program, else on the search path;
// empty when it is not installed.
QString mapToolPath(const QString& name);

} // namespace shell
