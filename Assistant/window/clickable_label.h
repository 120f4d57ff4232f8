// A label that the user clicks: it shows the hand pointer and calls its action on a click
// (press and release of the left button inside the label).
#pragma once

#include <QLabel>
#include <functional>

namespace vexa::assistant {

class ClickableLabel : public QLabel {
 public:
  // An empty action makes a label that shows the pointer and does nothing when clicked.
  ClickableLabel(QWidget* parent, std::function<void()> action);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> action_;
  bool pressed_ = false;
};

}  // namespace vexa::assistant
