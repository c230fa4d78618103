// Glyphs drawn for this dashboard: thin line icons on a 24-unit grid, and three filled
// 512-unit glyphs. Same form as the solid set: view box, optional group id and attributes, paths.

const thin = {
  fill: 'none',
  stroke: 'currentColor',
  'stroke-linecap': 'round',
  'stroke-linejoin': 'round',
  'stroke-width': '1',
};
const line = (id, ...paths) => ({ w: 24, h: 24, g: id, ga: thin, p: paths.map((d) => ({ d })) });

export const login = line(
  'Login',
  'M14 4h4a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-4',
  'M4 12h11',
  'M11 8l4 4-4 4',
);

export const lineCamera = line(
  'Camera',
  'M4 7h3l2-3h6l2 3h3a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V8a1 1 0 0 1 1-1z',
  'M12 16.5a3.5 3.5 0 1 0 0-7a3.5 3.5 0 1 0 0 7z',
);

export const lineVideo = line(
  'Video_On',
  'M4 7h9a2 2 0 0 1 2 2v6a2 2 0 0 1-2 2H4a2 2 0 0 1-2-2V9a2 2 0 0 1 2-2z',
  'M15 10.5l6-3.5v10l-6-3.5z',
);

export const lineMicrophone = line(
  'Microphone_On',
  'M9 6a3 3 0 0 1 6 0v5a3 3 0 0 1-6 0z',
  'M9 7h2M9 9.5h2',
  'M5.5 11a6.5 6.5 0 0 0 13 0',
  'M12 17.5V21M8.5 21h7',
);

export const linePage = line(
  'File_On',
  'M6 3h8l5 5v12a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z',
  'M14 3v5h5',
);

export const share = line(
  'Share_2',
  'M18 7.5a2.5 2.5 0 1 0 0-5a2.5 2.5 0 1 0 0 5z',
  'M6 14.5a2.5 2.5 0 1 0 0-5a2.5 2.5 0 1 0 0 5z',
  'M18 21.5a2.5 2.5 0 1 0 0-5a2.5 2.5 0 1 0 0 5z',
  'M8.2 10.8l7.6-4.6M8.2 13.2l7.6 4.6',
);

const circle = (cx, cy, r) => `M${cx} ${cy - r}a${r} ${r} 0 1 0 0 ${2 * r}a${r} ${r} 0 1 0 0-${2 * r}z`;

// Ring, dot and bar: the "i" of an information sign.
export const infoRing = {
  w: 512,
  h: 512,
  p: [
    { d: circle(256, 256, 208) + circle(256, 256, 180), 'fill-rule': 'evenodd' },
    { d: circle(256, 172, 20) },
    { d: 'M236.8 207.9H275V352H236.8z' },
  ],
};

export const threeDots = {
  w: 512,
  h: 512,
  p: [{ d: circle(102, 256, 38) + circle(255.8, 256, 38) + circle(410, 256, 38) }],
};

// A page with a folded corner and an upward arrow, stroked rather than filled.
export const uploadPage = {
  w: 24,
  h: 24,
  p: [{
    d: 'M2.99787498,0.999999992 L17.4999998,0.999999992 L20.9999998,4.50000005 L21,23 L3,23 L2.99787498,0.999999992 Z M16,1 L16,6 L21,6 M12,20 L12,11 M8,14 L12,10 L16,14',
    fill: 'none',
    stroke: 'currentColor',
    'stroke-width': '2',
  }],
};
