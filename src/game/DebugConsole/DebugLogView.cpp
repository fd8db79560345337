/*
 * Shows the tail of the log in one text label. Update compares the log's line count with the count
 * last drawn and rebuilds the whole text only when they differ.
 */
#include "game/DebugConsole/DebugLogView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/Core/LogsManager.h"

namespace game {

void DebugLogView::OnEnable() { Refresh(); }

void DebugLogView::Update() {
    if (LogsManager::Count() != shownCount_) Refresh();
}

void DebugLogView::Refresh() {
    const std::vector<std::string> lines = LogsManager::Snapshot();
    // Stored before the label check, so a missing label doesn't cause a fresh snapshot on every
    // frame.
    shownCount_ = lines.size();
    engine::Text* label = text.Get();
    if (!label) return;
    const size_t first = lines.size() > static_cast<size_t>(std::max(maxLines, 0))
                             ? lines.size() - static_cast<size_t>(std::max(maxLines, 0))
                             : 0;
    std::string out;
    for (size_t i = first; i < lines.size(); ++i) {
        std::string line = engine::StripColorMarkup(lines[i]);
        // The kept line may carry a stack trace; the page shows the message's first line.
        if (const size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
        if (line.size() > static_cast<size_t>(std::max(maxLineLength, 0))) {
            line.resize(static_cast<size_t>(std::max(maxLineLength, 0)));
            // The dots come on top of the limit: a cut line at 160 is 163 characters long.
            line += "...";
        }
        out += line;
        if (i + 1 < lines.size()) out += '\n';
    }
    label->text = out;
}

}  // namespace game
