// The window's pictures, drawn by the program: the logo, the horizontal rule, the bullet in
// front of each section heading, the footer band and the window icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vexa::assistant {

QPixmap LogoPicture();    // a "VEXA" word mark, 108 x 44
QPixmap RulePicture();    // a thin grey line, stretched across the window
QPixmap BulletPicture();  // a small dark-blue square, 4 x 4
QPixmap FooterPicture();  // a band shading from dark blue to light blue, stretched
QIcon WindowIcon();       // the word mark's "V" on a dark-blue tile

}  // namespace vexa::assistant
