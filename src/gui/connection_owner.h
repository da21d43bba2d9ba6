#pragma once

#include "core/signal.h"

class QObject;

namespace taviro::gui {

// Ties a connection to a Qt object's life: the connection ends when the object is destroyed, so
// that a hook never outlives the window or dialog it calls.
void KeepWhileAlive(QObject& owner, Connection connection);

} // namespace taviro::gui
