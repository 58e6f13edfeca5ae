#pragma once

#include <QScrollBar>

#include "play_rules.h"

namespace awacam {

// The threshold control (play_rules.h): positions Min to Max in steps by arrows, keys and
// track clicks, while the thumb can only be dragged over Min to DragMax and stands at its
// right end from DragMax on. Qt's own value is min(position, DragMax); the position itself
// is kept here.
class TThresholdScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int Min = ThresholdMin;
    static constexpr int Max = ThresholdMax;
    static constexpr int PageSize = ThresholdPageSize;
    static constexpr int DragMax = ThresholdDragMax;
    static constexpr int Initial = ThresholdStart;
    static constexpr int LineStep = ThresholdStep;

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
