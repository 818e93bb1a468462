#pragma once

namespace Korvel::Util
{
// Hides the application as a whole: every visible top-level window is hidden and
// remembered until unhide() shows them again.
void hide();
void unhide();
bool IsApplicationHidden();

// Other programs' windows are not ours to hide; logged only.
void hideOtherApplications();
}
