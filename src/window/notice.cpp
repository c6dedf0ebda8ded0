#include "window/notice.h"
#include "labels/messages.h"

#include "window/controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUndoStack>

#include <algorithm>

namespace window {
Notice::Notice(const Controls& ui, const QUndoStack& history, const session::Session& session,
               QWidget& window)
    : m_frame(ui.Notice), m_text(ui.NoticeText), m_button(ui.NoticeUndo),
      m_editorWait(ui.EditorWait), m_window(window), m_history(history), m_session(session)
{
    connect(m_button, &QPushButton::clicked, this, &Notice::buttonClicked);
}

void Notice::Show(const QString& text)
{
    m_goTo.reset();
    m_button->setText(m_session.Text(labels::Message::UndoButton));
    // The command below the stack's index is the newest one applied: at index 3 it is command(2).
    // At index 0 nothing can be undone, so the button is hidden.
    m_step = m_history.index() > 0 ? m_history.command(m_history.index() - 1) : nullptr;
    m_button->setVisible(m_step != nullptr);
    Place(text);
}

void Notice::ShowGoTo(const QString& text, const session::Session::Elsewhere& where)
{
    m_goTo = where;
    m_step = nullptr;
    m_button->setText(m_session.Text(labels::Message::GoThereButton));
    m_button->setVisible(true);
    Place(text);
}

void Notice::Place(const QString& text)
{
    // The notice grows to its text, up to the window's edge; past that the
    // text wraps and the notice grows down: it is never cut.
    constexpr int Padding = 12;
    // Whether it will show, even while the notice itself is hidden.
    const int button = !m_button->isHidden() ? m_button->width() + 10 : 0;
    const int base = m_frame->property("baseWidth").toInt();
    if (!m_frame->property("baseHeight").isValid())
        m_frame->setProperty("baseHeight", m_frame->height());
    const int baseHeight = m_frame->property("baseHeight").toInt();
    const int widest = std::max(base, m_window.width() - m_frame->x() - 8);
    const int needed = m_text->fontMetrics().horizontalAdvance(text) + Padding + button;
    const bool oneLine = needed <= widest;
    const int width = std::clamp(needed, base, widest);
    const int room = width - Padding - button;
    m_text->setWordWrap(!oneLine);
    m_text->setText(text);
    const int textHeight = oneLine ? baseHeight - 4 : m_text->heightForWidth(room);
    m_frame->resize(width, std::max(baseHeight, textHeight + 4));
    m_text->setGeometry(m_text->x(), 2, room, m_frame->height() - 4);
    m_button->move(m_frame->width() - m_button->width() - 6, m_button->y());
    m_text->setToolTip(QString());
    m_text->setAccessibleName(text);
    // The label file's note, while shown, keeps its place.
    if (m_editorWait->isVisible())
        return;
    // It stays until the next change, move or keystroke: never gone by a
    // timer before the user could read it or reach its button.
    m_frame->show();
    m_frame->raise();
}

void Notice::Hide()
{
    m_step = nullptr;
    m_goTo.reset();
    m_frame->hide();
}

bool Notice::IsShown() const
{
    return m_frame->isVisible();
}

// The pointer is compared, not followed. An undo lowers the index, so another command, or none, is
// then the newest.
bool Notice::AnnouncesNewestStep() const
{
    return IsShown() && m_step && m_history.index() > 0 &&
           m_history.command(m_history.index() - 1) == m_step;
}

void Notice::ApplyLanguage()
{
    m_button->setText(m_session.Text(labels::Message::UndoButton));
}

} // namespace window
