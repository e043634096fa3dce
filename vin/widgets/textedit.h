#pragma once

#include <QTextEdit>

/// A text edit that shows a grey legend while it is empty and has no focus.
class TextEdit : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString legend READ legend WRITE setLegend)

public:
    explicit TextEdit(QWidget *parent = nullptr) : QTextEdit(parent) {}
    explicit TextEdit(const QString &text, QWidget *parent = nullptr) : QTextEdit(text, parent) {}
    TextEdit(const QString &text, const QString &legend, QWidget *parent = nullptr)
        : QTextEdit(text, parent), m_legend(legend)
    {}

    QString legend() const { return m_legend; }
    void setLegend(const QString &legend) { m_legend = legend; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_legend;
};
