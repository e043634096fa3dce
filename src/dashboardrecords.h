#pragma once

#include <QDateTime>
#include <QStringList>
#include <QUrl>

using DashboardPostIts = QStringList;

/// A fair, a tasting or another event that the portal announces.
struct DashboardEvent
{
    QDateTime begin;
    QDateTime end;
    QUrl link;
    QString title;
    QUrl picture;
};

/// A dated news item of the portal.
struct DashboardNews
{
    QDate date;
    QString text;
};

/// A wine sale that is running or about to start.
struct DashboardSale
{
    QDateTime begin;
    QDateTime end;
    float price = 0;
    QUrl picture;
    QUrl link;
    int number = 0;
    QString title;
    QString line2;
    QString line3;
    int count = 0;
    QString colourCode;
    QString colourName;
    QString description;
};

/// A tasting note that another member has published.
struct DashboardComment
{
    QString author;
    QString title;
    QString comment;
    int rating = 0;
    QUrl picture;
};
