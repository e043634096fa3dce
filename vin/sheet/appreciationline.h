#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AppreciationLine;
}

/// One stored tasting note as a row: its rating, its text and a button that asks for its removal.
class AppreciationLine : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString comment READ comment WRITE setComment)
    Q_PROPERTY(quint64 id READ id WRITE setId)
    Q_PROPERTY(uint rank READ rank WRITE setRank)

public:
    explicit AppreciationLine(QWidget *parent = nullptr);
    ~AppreciationLine() override;

    QString comment() const;
    /// Shown as it stands, markup included.
    void setComment(const QString &comment);
    quint64 id() const { return m_id; }
    void setId(quint64 id) { m_id = id; }
    uint rank() const { return m_rank; }
    void setRank(uint rank);

signals:
    void deleteIt(quint64 id);

private:
    void buttonDeleteClicked();

    std::unique_ptr<Ui::AppreciationLine> m_ui;
    quint64 m_id = 0;
    uint m_rank = 0;
};
