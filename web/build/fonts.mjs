// The headline face: Oswald ExtraLight (200) in five subsets, each declared for its own range,
// plus a metric-matched fallback built from the system's Arial.
export const FONT_FAMILY = '__Oswald_a11bf1';
export const FALLBACK_FAMILY = '__Oswald_Fallback_a11bf1';
export const FONT_CLASS = '__className_a11bf1';

// In stylesheet order: where ranges overlap, the face declared later is tried first.
export const FONT_SUBSETS = [
  {
    subset: 'cyrillic-ext',
    range: 'u+0460-052f, u+1c80-1c88, u+20b4, u+2de0-2dff, u+a640-a69f, u+fe2e-fe2f',
  },
  {
    subset: 'cyrillic',
    range: 'u+0301, u+0400-045f, u+0490-0491, u+04b0-04b1, u+2116',
  },
  {
    subset: 'vietnamese',
    range: 'u+0102-0103, u+0110-0111, u+0128-0129, u+0168-0169, u+01a0-01a1, u+01af-01b0, u+0300-0301, u+0303-0304, u+0308-0309, u+0323, u+0329, u+1ea0-1ef9, u+20ab',
  },
  {
    subset: 'latin-ext',
    range: 'u+0100-02af, u+0304, u+0308, u+0329, u+1e00-1e9f, u+1ef2-1eff, u+2020, u+20a0-20ab, u+20ad-20c0, u+2113, u+2c60-2c7f, u+a720-a7ff',
  },
  {
    subset: 'latin',
    range: 'u+00??, u+0131, u+0152-0153, u+02bb-02bc, u+02c6, u+02da, u+02dc, u+0304, u+0308, u+0329, u+2000-206f, u+2074, u+20ac, u+2122, u+2191, u+2193, u+2212, u+2215, u+feff, u+fffd',
  },
];

export const fontSource = (subset) => `@fontsource/oswald/files/oswald-${subset}-200-normal.woff2`;

// Oswald's vertical metrics (units per em 1000, ascender 1193, descender -289, no line gap),
// rescaled for Arial drawn at 81.43 % so both faces take the same line boxes.
const SIZE_ADJUST = 0.8143;
const percent = (value) => `${(value * 100).toFixed(2)}%`;
const fallbackFace = `@font-face{font-family:"${FALLBACK_FAMILY}";src:local("Arial");ascent-override:${percent(1193 / 1000 / SIZE_ADJUST)};descent-override:${percent(289 / 1000 / SIZE_ADJUST)};line-gap-override:${percent(0)};size-adjust:${percent(SIZE_ADJUST)}}`;

// `urls` maps each subset to the path its file is served under.
export function fontCss(urls) {
  const faces = FONT_SUBSETS.map(
    ({ subset, range }) =>
      `@font-face{font-family:"${FONT_FAMILY}";font-style:normal;font-weight:200;font-display:swap;src:url(${urls[subset]}) format("woff2");unicode-range:${range}}`,
  );
  return `${faces.join('')}${fallbackFace}.${FONT_CLASS}{font-family:"${FONT_FAMILY}","${FALLBACK_FAMILY}";font-weight:200;font-style:normal}`;
}
