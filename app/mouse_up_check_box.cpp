/*
 * The base handler runs first, so the toggle precedes mouseReleased.
 */
#include "app/mouse_up_check_box.h"

#include <QMouseEvent>

void MouseUpCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    QCheckBox::mouseReleaseEvent(event);
    emit mouseReleased();
}
