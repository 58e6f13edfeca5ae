// The windows' texts by form and id, and the shared sentences by id (see languages.d.mts).
export const forms: Record<string, Record<string, string>>;
export const sentences: Record<string, string>;
