// File > Logbooks of the folder…: the chain in its order, each logbook with
// its entries, its numbers in the history, its dates and totals; a logbook
// moved up or down shows the numbers that follow before the order is kept.
#pragma once

#include "session/session.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace window {

class ChainDialog final : public QDialog
{
    Q_OBJECT

public:
    ChainDialog(session::Session& session, QWidget* parent);
    // The order as the dialog leaves it (the logbooks' names).
    QStringList Order() const;
    // Whether the order differs from the one the dialog opened with.
    bool Moved() const;

private:
    void Move(int by);
    void Fill();

    session::Session& m_session;
    std::vector<session::Session::ChainRow> m_rows; // in the order shown
    QStringList m_opened;                           // the order it opened with
    QTableWidget* m_table = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};

} // namespace window
