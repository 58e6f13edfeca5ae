#include "threshold_scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>

namespace awacam {

TThresholdScrollBar::TThresholdScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // The value first, inside Qt's default range, so that no step of the set-up looks
    // like a change. Range and page step make Qt draw the thumb at its share of the track
    // and limit a drag to Min..DragMax; the steps beyond DragMax are ours.
    setValue(Initial);
    setRange(Min, DragMax);
    setPageStep(PageSize);
    setSingleStep(LineStep);
    // Scroll bars take no focus in Qt by default; this one is in the tab order.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &TThresholdScrollBar::OnAction);
}

// Runs inside triggerAction, before Qt commits the slider position as its value, so the
// position set here is the one Qt keeps.
void TThresholdScrollBar::OnAction(int action) {
    int target = FPosition;
    switch (action) {
    case SliderSingleStepAdd:
    case SliderPageStepAdd:
        target = FPosition + LineStep;
        break;
    case SliderSingleStepSub:
    case SliderPageStepSub:
        target = FPosition - LineStep;
        break;
    case SliderToMinimum:
        target = Min;
        break;
    case SliderToMaximum:
        target = Max;
        break;
    case SliderMove:
        target = sliderPosition();
        break;
    default:
        return;
    }
    target = std::clamp(target, Min, Max);
    // Position first: the value change that follows then finds Qt and us in agreement.
    SetPosition(target);
    setSliderPosition(std::min(target, DragMax));
}

void TThresholdScrollBar::SetPosition(int position) {
    if (position == FPosition)
        return;
    FPosition = position;
    emit positionChanged(FPosition);
}

void TThresholdScrollBar::Step(int delta) {
    triggerAction(delta > 0 ? SliderSingleStepAdd : SliderSingleStepSub);
}

void TThresholdScrollBar::sliderChange(SliderChange change) {
    QScrollBar::sliderChange(change);
    // A value Qt set without an action (the context menu's "scroll here") is a thumb place.
    if (change == SliderValueChange && value() != std::min(FPosition, DragMax))
        SetPosition(value());
}

void TThresholdScrollBar::keyPressEvent(QKeyEvent* event) {
    // The classic keys of a horizontal scroll bar: up and page up lower, down and page
    // down raise, each by one.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        Step(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        Step(+1);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TThresholdScrollBar::mousePressEvent(QMouseEvent* event) {
    // Styles that make a track click jump to the click would break the step of 1.
    if (event->button() == Qt::LeftButton &&
        style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, nullptr, this)) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const auto hit = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option,
                                                        event->position().toPoint(), this);
        if (hit == QStyle::SC_ScrollBarAddPage || hit == QStyle::SC_ScrollBarSubPage) {
            Step(hit == QStyle::SC_ScrollBarAddPage ? +1 : -1);
            event->accept();
            return;
        }
    }
    QScrollBar::mousePressEvent(event);
}

void TThresholdScrollBar::wheelEvent(QWheelEvent* event) {
    // One step per notch; Qt's wheel scrolling moves by several and goes through the
    // drag range, which would pull a position above DragMax down to DragMax.
    const QPoint angle = event->angleDelta();
    FWheelDelta += angle.y() != 0 ? angle.y() : angle.x();
    while (FWheelDelta >= 120) {
        FWheelDelta -= 120;
        Step(-1);
    }
    while (FWheelDelta <= -120) {
        FWheelDelta += 120;
        Step(+1);
    }
    event->accept();
}

} // namespace awacam
