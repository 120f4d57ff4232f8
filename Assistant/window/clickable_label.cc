/*
 * Implements ClickableLabel's click: a left press arms the label, and a left release inside its
 * rectangle runs the action.
 */
#include "clickable_label.h"

#include <QMouseEvent>

namespace vexa::assistant {

ClickableLabel::ClickableLabel(QWidget* parent, std::function<void()> action)
    : QLabel(parent), action_(std::move(action)) {
  setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  bool clicked =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // pressed_ is cleared on every release, so a release without its own press, or one ending
  // outside the label, does nothing.
  pressed_ = false;
  if (clicked && action_) action_();
}

}  // namespace vexa::assistant
