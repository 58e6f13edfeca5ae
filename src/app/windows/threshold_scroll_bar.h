#pragma once

#include <QScrollBar>

namespace awacam {

// The threshold control: positions 20 to 59 in steps of 1 by arrows, keys and track
// clicks, while the thumb, a quarter of the track, can only be dragged over 20 to 50 and
// stands at its right end for 50 to 59. Qt's own value is min(position, 50); the position
// itself is kept here.
class TThresholdScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int Min = 20;
    static constexpr int Max = 59;
    static constexpr int PageSize = 10;
    static constexpr int DragMax = Max - PageSize + 1;
    static constexpr int Initial = 40;

    explicit TThresholdScrollBar(QWidget* parent = nullptr);

    int Position() const { return FPosition; }

signals:
    // Every actual change of the position, each step of a drag included.
    void positionChanged(int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    void OnAction(int action);
    void Step(int delta);
    void SetPosition(int position);

    int FPosition = Initial;
    int FWheelDelta = 0;
};

} // namespace awacam
