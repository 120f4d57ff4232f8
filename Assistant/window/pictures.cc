/*
 * Draws the window's pictures in code instead of loading image files. Each function returns a new
 * pixmap: Filled gives a solid one of a size and colour, LogoPicture paints a rounded dark-blue
 * tile with a white V and the rest of the word beside it, and WindowIcon crops that tile out of
 * the logo.
 */
#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace vexa::assistant {
namespace {

const QColor kDarkBlue(0, 0, 192);
const QColor kLightBlue(120, 160, 230);

// A new QPixmap's pixels are undefined, so it is filled before it is returned.
QPixmap Filled(int width, int height, const QColor& color) {
  QPixmap picture(width, height);
  picture.fill(color);
  return picture;
}

}  // namespace

QPixmap LogoPicture() {
  QPixmap picture = Filled(108, 44, Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(kDarkBlue);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(1, 1, 42, 42), 8, 8);
  painter.setPen(Qt::white);
  QFont font("DejaVu Sans");
  font.setPixelSize(30);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(1, 1, 42, 42), Qt::AlignCenter, "V");
  painter.setPen(kDarkBlue);
  font.setPixelSize(20);
  painter.setFont(font);
  painter.drawText(QRectF(48, 0, 60, 44), Qt::AlignVCenter | Qt::AlignLeft, "EXA");
  return picture;
}

QPixmap RulePicture() {
  return Filled(16, 1, QColor(160, 160, 160));
}

QPixmap BulletPicture() {
  return Filled(4, 4, kDarkBlue);
}

QPixmap FooterPicture() {
  QPixmap picture(256, 18);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 256, 0);
  gradient.setColorAt(0, kDarkBlue);
  gradient.setColorAt(1, kLightBlue);
  painter.fillRect(picture.rect(), gradient);
  return picture;
}

QIcon WindowIcon() {
  // The 44 x 44 crop holds the tile drawn at (1, 1) with side 42, and none of the text, which
  // starts at x 48.
  QPixmap picture = LogoPicture().copy(0, 0, 44, 44);
  return QIcon(picture);
}

}  // namespace vexa::assistant
