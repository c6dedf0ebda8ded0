// Edit > Captions…: every line of both label files in a table, the French
// and the English side by side, with what each line labels. Saving writes
// only the captions changed (session/captions.h) and stays open, the changes
// kept, when they cannot be written.
#pragma once

#include "session/captions.h"
#include "session/session.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QTableWidget;

namespace window {

class CaptionsDialog final : public QDialog
{
    Q_OBJECT

public:
    // elements: the objectName of what each line labels, line 1 first.
    CaptionsDialog(session::Session& session,
                   const std::array<QString, labels::LabelLineCount>& elements, QWidget* parent);
    // The outcome of the save, when the captions were saved.
    const std::optional<session::Outcome>& Saved() const { return m_saved; }

    // The table's columns.
    enum Column
    {
        LineColumn,
        ElementColumn,
        WhatColumn,
        FrenchColumn,
        EnglishColumn,
    };

private:
    void Save();
    void Say(const QString& text);

    session::Session& m_session;
    session::Captions m_captions;
    std::array<session::CaptionFile, 2> m_files;
    QTableWidget* m_table = nullptr;
    QLabel* m_message = nullptr;
    QString m_standing; // what the message says when nothing was refused
    std::optional<session::Outcome> m_saved;
};

} // namespace window
