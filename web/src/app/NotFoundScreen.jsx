const SYSTEM_FONTS = 'system-ui,"Segoe UI",Roboto,Helvetica,Arial,sans-serif,"Apple Color Emoji","Segoe UI Emoji"';
const SCREEN_RULES = 'body{color:#000;background:#fff;margin:0}.error-h1{border-right:1px solid rgba(0,0,0,.3)}@media (prefers-color-scheme:dark){body{color:#fff;background:#000}.error-h1{border-right:1px solid rgba(255,255,255,.3)}}';

export function NotFoundScreen() {
  return (
    <div style={`font-family:${SYSTEM_FONTS};height:100vh;text-align:center;display:flex;flex-direction:column;align-items:center;justify-content:center`}>
      <div>
        <style dangerouslySetInnerHTML={{ __html: SCREEN_RULES }} />
        <h1 class="error-h1" style="display:inline-block;margin:0 20px 0 0;padding:0 23px 0 0;font-size:24px;font-weight:500;vertical-align:top;line-height:49px">404</h1>
        <div style="display:inline-block">
          <h2 style="font-size:14px;font-weight:400;line-height:49px;margin:0">This page could not be found.</h2>
        </div>
      </div>
    </div>
  );
}
