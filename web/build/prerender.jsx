import renderToString from 'preact-render-to-string';
import DashboardPage from '@app/page';
import { DocumentBody } from '../src/app/Document.jsx';
import { NotFoundScreen } from '../src/app/NotFoundScreen.jsx';

export const renderDashboard = (payloadText) => renderToString(<DocumentBody page={DashboardPage} payloadText={payloadText} />);
export const renderNotFound = (payloadText) => renderToString(<DocumentBody page={NotFoundScreen} payloadText={payloadText} />);
