#include "ui/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace quillmere::ui {
namespace {

// An arrow head whose base is centred on the end of an arc of the circle (centre, radius)
// at `degrees` (counter-clockwise from three o'clock), pointing on in the drawing direction.
QPolygonF ArrowHead(QPointF centre, double radius, double degrees, double length, double half) {
  const double angle = degrees * std::numbers::pi / 180.0;
  const QPointF end(centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle));
  const QPointF along(-std::sin(angle), -std::cos(angle));
  const QPointF across(along.y(), -along.x());
  return QPolygonF({end + along * length, end + across * half, end - across * half});
}

}  // namespace

QPixmap PaintProgramIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);

  const double s = size;
  const QRectF square(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
  QLinearGradient fill(square.topLeft(), square.bottomRight());
  fill.setColorAt(0, QColor(0x3b, 0x82, 0xd0));
  fill.setColorAt(1, QColor(0x1d, 0x4f, 0x8a));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(square, s * 0.18, s * 0.18);

  const QPointF centre(s / 2, s / 2);
  const double radius = s * 0.25;
  const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPen pen(Qt::white, std::max(s * 0.08, 1.5), Qt::SolidLine, Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Qt measures arcs in sixteenths of a degree.
  painter.drawArc(circle, 30 * 16, 150 * 16);
  painter.drawArc(circle, 210 * 16, 150 * 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPolygon(ArrowHead(centre, radius, 180, s * 0.13, s * 0.11));
  painter.drawPolygon(ArrowHead(centre, radius, 0, s * 0.13, s * 0.11));
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(PaintProgramIcon(size));
  return icon;
}

}  // namespace quillmere::ui
