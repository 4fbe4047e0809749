#pragma once
// Picture1 of the XY correction: a light grey picture on which the grid and
// the cross are plotted point by point (XyCorrection gives the points).

#include "settings_app/XyCorrection.h"

#include <QImage>
#include <QWidget>

namespace kelvaro {

class XyPicture : public QWidget {
    Q_OBJECT
public:
    explicit XyPicture(QWidget* parent = nullptr);

    // Clears the picture and plots the points (twips, 15 to a pixel).
    void plot(const std::vector<PlotPoint>& points);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace kelvaro
