#pragma once
// Holds back the repaints of one window while a short run of steps pumps
// events between them (keys and clicks must not wait for the run), so that
// the window is painted once, after the run, instead of at every pump. A
// run that comes to wait (a box shown, a prompt waited for, any event loop
// that blocks) lets the held repaints go first: what waits is seen.

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

class HeldRepaints : public QObject {
public:
    // window: a top-level window, whose repaints Qt asks for by one request.
    explicit HeldRepaints(QWidget& window);
    ~HeldRepaints() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QPointer<QWidget> window_;
    bool holding_ = true;
    bool held_ = false;
};

} // namespace platform
