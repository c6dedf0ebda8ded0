// The short line after a change (an erase, a restore, a delete, an import)
// with its Undo button, or after a failed search with its Go there button.
// It goes by itself, and the next change, move or keystroke ends it.
#pragma once

#include "session/session.h"

#include <QObject>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QUndoCommand;
class QUndoStack;
class QWidget;

namespace window {

struct Controls;

class Notice : public QObject
{
    Q_OBJECT
public:
    Notice(const Controls& ui, const QUndoStack& history, const session::Session& session,
           QWidget& window);

    // A change's notice: its button undoes the newest step of the history.
    void Show(const QString& text);
    // A search's notice: its button goes where the text occurs.
    void ShowGoTo(const QString& text, const session::Session::Elsewhere& where);
    void Hide();
    bool IsShown() const;

    // Where the button goes, for a search's notice.
    const std::optional<session::Session::Elsewhere>& GoTo() const { return m_goTo; }
    // The notice announced the step that is still the newest of the history.
    bool AnnouncesNewestStep() const;
    // The button's text in the current language.
    void ApplyLanguage();

signals:
    // The button was clicked (the notice is still shown).
    void buttonClicked();

private:
    void Place(const QString& text);

    QFrame* m_frame;
    QLabel* m_text;
    QPushButton* m_button;
    QFrame* m_editorWait;
    QWidget& m_window;
    const QUndoStack& m_history;
    const session::Session& m_session;
    const QUndoCommand* m_step = nullptr; // the step the button undoes
    std::optional<session::Session::Elsewhere> m_goTo;
};

} // namespace window
