#include "gui/connection_owner.h"

#include <QObject>

namespace taviro::gui {

namespace {

// A child of the owner that holds the connection; Qt destroys it with its parent.
class ConnectionHolder : public QObject {
public:
    ConnectionHolder(Connection connection, QObject& owner)
        : QObject(&owner), connection_(std::move(connection)) {}

private:
    Connection connection_;
};

} // namespace

void KeepWhileAlive(QObject& owner, Connection connection) {
    new ConnectionHolder(std::move(connection), owner);
}

} // namespace taviro::gui
