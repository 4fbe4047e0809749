#pragma once
// The dashboard (Picture2): its fixed picture with the two needles drawn
// over it. Needle coordinates are dashboard twips.

#include "navigator/shell/dashboard/DashboardNeedles.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

namespace shell {

class Dashboard : public QWidget {
    Q_OBJECT
public:
    explicit Dashboard(QWidget* parent = nullptr);

    // DrawNeedles: the picture repainted (old needles gone), then both
    // needles with their shadows.
    void drawNeedles(QPoint speedEnd, QPoint compassEnd);
    // The needles as the window opens: the speed needle's shadow only, and
    // the whole compass needle.
    void drawInitialNeedles(QPoint speedEnd, QPoint compassEnd);

    const std::vector<NeedleLine>& needleLines() const { return lines_; }
    // The dials in night colours, or as by day.
    void setNight(bool night);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The speed needle's lines with the whole compass needle's after them.
    void showLines(std::vector<NeedleLine> lines, QPoint compassEnd);
    // Where the needles as they stand are drawn.
    QRegion linesArea() const;

    QImage picture_;
    std::vector<NeedleLine> lines_;
};

} // namespace shell
