#pragma once

#include <QWidget>

class QStandardItemModel;

/// A pie chart made from items of the form "label,quantity,colour".
class chart : public QWidget
{
    Q_OBJECT

public:
    explicit chart(const QStringList &data, QWidget *parent = nullptr);

private slots:
    void showData(const QStringList &data);

private:
    QStandardItemModel *m_model;
};
