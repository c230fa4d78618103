// The dashboard page module: what the router renders for "/".
export { DashboardPage as default } from './DashboardPage.jsx';
