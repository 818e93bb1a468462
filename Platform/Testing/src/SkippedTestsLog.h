#pragma once

namespace Lumetra::Testing
{
// When LUMETRA_SKIPPED_TESTS_DIR names a folder, every test this program skips is written there
// as one line, "<program>\t<Suite.Test>\t<reason>", in a file of the program's own; the test
// script lists them after the run. Call after GoogleTest is initialised.
void LogSkippedTestsIfAsked(const char* program);
}
