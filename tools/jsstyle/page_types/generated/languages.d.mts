// The page's tables that scripts/web-build makes into web/page's generated/, as the type
// check sees them (tsconfig.json's rootDirs lays this folder over web/page).
// The languages the page has texts for beside Japanese, by their tags.
export const languages: string[];
