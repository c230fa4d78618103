import { ApplicationErrorBoundary } from './ApplicationError.jsx';
import { RouterRoot } from '@app/router';

export const PAYLOAD_ID = '__page_data';

// Everything the framework owns in <body>: the page, and the page data it was rendered from.
export function DocumentBody({ page, payloadText }) {
  return (
    <ApplicationErrorBoundary>
      <RouterRoot page={page} />
      <script id={PAYLOAD_ID} type="application/json" dangerouslySetInnerHTML={{ __html: payloadText }} />
    </ApplicationErrorBoundary>
  );
}
