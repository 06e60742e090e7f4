#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillmere::ui {

/// The program's icon: two arrows chasing each other round a rounded blue square, painted at
/// the sizes a desktop asks for (16 to 256 pixels).
QIcon ProgramIcon();

/// The icon painted at `size` x `size` device pixels, on a transparent background.
QPixmap PaintProgramIcon(int size);

}  // namespace quillmere::ui
