// The keys of a single-line field, as a table from Qt's standard key
// sequences to the edits and moves of its text model.
#pragma once

class QKeyEvent;

namespace shell {

class TLineText;

class TLineTextKeys {
public:
    struct TContext {
        bool editable;
        // Whether Left and Right with a selection put the cursor at the
        // selection's start and end (as on most desktops) rather than step
        // from the cursor (the Windows keyboard scheme).
        bool arrowsCollapseSelection;
    };

    // Applies the key to the text as a line edit would. False for keys that
    // are not the text's (Tab, Enter, shortcuts of the window...), and for
    // Paste, which needs the clipboard's text (TLineText::Insert).
    static bool Apply(TLineText& text, const QKeyEvent& key, const TContext& context);
};

}  // namespace shell
