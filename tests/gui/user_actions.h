#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace taviro::test {

// Plays the user on the modal window that a command is about to open, looking for it a few
// seconds long before giving up.
inline void PlayModal(std::function<void(QWidget*)> act, int tries = 300) {
    QTimer::singleShot(tries == 300 ? 0 : 10, [act = std::move(act), tries] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
        } else if (tries > 0) {
            PlayModal(act, tries - 1);
        }
    });
}

// Replaces what the edit box holds, as a user selecting all and typing does.
inline void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    }
}

} // namespace taviro::test
