#include "window/notice.h"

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
    // text is cut with "…" and said whole in its tooltip.
    constexpr int Padding = 12;
    const int button = m_button->isVisible() ? m_button->width() + 10 : 0;
    const int base = m_frame->property("baseWidth").toInt();
    const int widest = m_window.width() - m_frame->x() - 8;
    const int needed = m_text->fontMetrics().horizontalAdvance(text) + Padding + button;
    m_frame->resize(std::clamp(needed, base, std::max(base, widest)), m_frame->height());
    const int room = m_frame->width() - Padding - button;
    m_text->resize(room, m_text->height());
    m_button->move(m_frame->width() - m_button->width() - 6, m_button->y());
    const bool whole = m_text->fontMetrics().horizontalAdvance(text) <= room;
    m_text->setText(whole ? text : m_text->fontMetrics().elidedText(text, Qt::ElideRight, room));
    m_text->setToolTip(whole ? QString() : text);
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
