#pragma once

class QLabel;
class QWidget;

/// Gives the add-bottle page or the association page its style, and its link to the shop that sells readers and tags.
void dressEntryPage(QWidget &page, QLabel &shopLink);
