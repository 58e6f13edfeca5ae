// The camera messages' texts by id (see languages.d.mts).
export const cameraTexts: Record<string, string>;
