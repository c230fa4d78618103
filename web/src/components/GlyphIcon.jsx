// An icon as inline SVG in the current text colour, 1em square unless its classes size it.
export function GlyphIcon({ glyph, class: className, 'aria-hidden': ariaHidden }) {
  const paths = glyph.p.map((attributes) => <path {...attributes} />);
  return (
    <svg
      stroke="currentColor"
      fill="currentColor"
      stroke-width="0"
      viewBox={`0 0 ${glyph.w} ${glyph.h}`}
      class={className}
      aria-hidden={ariaHidden}
      height="1em"
      width="1em"
      xmlns="http://www.w3.org/2000/svg"
    >
      {glyph.g ? <g id={glyph.g} {...glyph.ga}>{paths}</g> : paths}
    </svg>
  );
}
