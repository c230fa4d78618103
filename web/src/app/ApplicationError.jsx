import { Component } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

const SYSTEM_FONTS = 'system-ui,"Segoe UI",Roboto,Helvetica,Arial,sans-serif,"Apple Color Emoji","Segoe UI Emoji"';

// Shown in place of the whole document when the page cannot be rendered.
export function ApplicationError() {
  const screen = useRef(null);
  useLayoutEffect(() => {
    document.head.replaceChildren();
    for (const node of [...document.body.childNodes]) if (node !== screen.current) node.remove();
  }, []);
  return (
    <div ref={screen} style={`font-family:${SYSTEM_FONTS};height:100vh;text-align:center;display:flex;flex-direction:column;align-items:center;justify-content:center`}>
      <h2 style="font-size:14px;font-weight:400;line-height:28px;margin:0 8px">
        Application error: a client-side exception has occurred (see the browser console for more information).
      </h2>
    </div>
  );
}

export class ApplicationErrorBoundary extends Component {
  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error) {
    console.error(error);
  }

  render() {
    return this.state.failed ? <ApplicationError /> : this.props.children;
  }
}
