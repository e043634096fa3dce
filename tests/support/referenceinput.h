#pragma once

class QDialog;

/// Waits for the lists that a reference dialog loads from the portal, and chooses in them what it needs.
void chooseInLists(QDialog *dialog);

/// Has the next dialog, a reference dialog, validated once its lists are there.
void validateNextReferenceDialog();

/// Has the next dialog, a similar-record chooser, answered with its first record.
void selectFirstSimilarRecord();
