#pragma once
// The four test kinds of the site editor, in the order of their check boxes
// and import buttons.
namespace siteui {
enum TestKind : int { kKindDmt = 0, kKindVs = 1, kKindVp = 2, kKindDiss = 3 };
}  // namespace siteui
