#pragma once

class QTextDocument;

// Fills `doc` with the instructions for the game: the paragraphs in their
// four styles, a tab stop every 48 pixels and the pictures in line at their
// own size. The pictures come from the picture store at each call and are
// registered as the document's own image resources under their store names,
// so the document can be built afresh for every opening of its screen.
void buildInstructionsDocument(QTextDocument& doc);
