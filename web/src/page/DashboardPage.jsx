import { useState } from 'preact/hooks';
import { ContentSections } from './ContentSections.jsx';
import { Sidebar } from './Sidebar.jsx';
import { TopBar } from './TopBar.jsx';
import { UploadPanel } from './UploadPanel.jsx';

export function DashboardPage() {
  const [sidebarOpen, setSidebarOpen] = useState(false);
  const [activeItem, setActiveItem] = useState('ZuZozid');
  const handleItemClick = (name) => setActiveItem(name);
  return (
    <>
      <Sidebar sidebarOpen={sidebarOpen} setSidebarOpen={setSidebarOpen} activeItem={activeItem} handleItemClick={handleItemClick} />
      <TopBar setSidebarOpen={setSidebarOpen} />
      <UploadPanel />
      <main class="relative py-10 lg:pl-72 lg:pr-96 text-white min-h-screen overflow-hidden">
        <ContentSections />
      </main>
    </>
  );
}
